#pragma once
// The data control: a database name and an SQL record source, both set at run
// time, and Refresh, which runs the record source and makes its first record
// current. Labels and text boxes bound to a field of the control show that
// field of the current record (a field without a value, or no record at all,
// shows as empty text). The control never writes to the database.
//
//     Data1().bind(Label5(), "COMMON_NAMES");            // the design's DataField
//     Data1().setDatabaseName(path);
//     Data1().setRecordSource("SELECT * FROM KALVERA_DATA WHERE COMMON_NAMES = 'AGAVE'");
//     Data1().Refresh();                                 // Label5 now reads AGAVE
#include "platform/db/database.h"
#include "platform/forms/control.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

#include <memory>
#include <vector>

namespace forms {

class DataControl : public Control {
public:
    DataControl(Page& page, const ControlDesign& d, QWidget* parent);

    QString DatabaseName() const { return engine_.DatabaseName; }
    void setDatabaseName(const QString& name) { engine_.DatabaseName = name; }
    QString RecordSource() const { return engine_.RecordSource; }
    void setRecordSource(const QString& sql) { engine_.RecordSource = sql; }

    // Opens the database (again only when its name changed), runs the record
    // source and shows its first record in the bound controls. Fails as the
    // database layer does (a missing file, SQL the engine cannot read); the
    // bound controls are emptied then, and the failure goes to the caller.
    void Refresh();
    // The current result; Nothing before the first Refresh or after a failed one.
    platform::db::Recordset Recordset() const { return engine_.recordset(); }

    void bind(Label& label, const QString& field);
    void bind(TextBox& box, const QString& field);

private:
    void showCurrentRecord();

    struct Binding {
        std::shared_ptr<Control*> control;
        QString field;
    };
    platform::db::DataSource engine_;
    std::vector<Binding> bindings_;
};

} // namespace forms
