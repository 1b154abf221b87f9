#pragma once
// Helpers shared by the tests: a scratch folder that is removed afterwards.
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// A fresh empty folder for one test; removed when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Writes bytes to a file below the folder (sub-folders are made) and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

} // namespace testing_support
