// The drive list: the program's drive letters (platform/drives.h) as a
// drop-down list, starting at the drive that holds the current folder.
#include "platform/drives.h"
#include "platform/forms/drive_list_box.h"
#include "platform/forms/errors.h"

#include <QComboBox>

namespace forms {

DriveListBox::DriveListBox(Page& page, const ControlDesign& d, QWidget* parent) : Control(page, d)
{
    combo_ = new QComboBox(parent);
    const std::vector<platform::Drive> drives = platform::mapDrives();
    for (const platform::Drive& drive : drives)
        combo_->addItem(drive.listText());
    // With no drives the list stays empty and drive() gives an empty text.
    if (!drives.empty())
        combo_->setCurrentIndex(platform::currentDriveIndex(drives));
    auto h = handle();
    // The lambda reads the control through the shared handle rather than this, and does nothing
    // once the handle holds null. activated comes only from a choice the user makes, so setDrive
    // runs Change itself.
    QObject::connect(combo_, &QComboBox::activated, combo_, [h](int) {
        if (auto* c = static_cast<DriveListBox*>(*h))
            c->fire(c->Change);
    });
    setWidget(combo_);
}

QString DriveListBox::drive() const { return combo_->currentText(); }

void DriveListBox::setDrive(const QString& d)
{
    // Only the first two characters of d count, case ignored: "E:\data" picks the row "e:
    // [KALVERA]".
    for (int i = 0; i < combo_->count(); ++i)
        if (combo_->itemText(i).startsWith(d.left(2), Qt::CaseInsensitive)) {
            combo_->setCurrentIndex(i);
            fire(Change);
            return;
        }
    // When no row starts that way, the selection stays as it was.
    throw FormsError(68, QStringLiteral("Device unavailable"));
}

int DriveListBox::ListCount() const { return combo_->count(); }
QString DriveListBox::List(int index) const { return index >= 0 && index < ListCount() ? combo_->itemText(index) : QString(); }
void DriveListBox::setHeight(float) {}

} // namespace forms
