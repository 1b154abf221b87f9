/*
 * Maps a design row's kind to its control class and constructs that control with the page, the row
 * and the parent widget, handing ownership to the caller.
 */
#include "platform/forms/control_factory.h"

#include "platform/forms/controls.h"
#include "platform/forms/data_control.h"
#include "platform/forms/media_player.h"
#include "platform/forms/richtextbox.h"

#include <QWidget>
#include <stdexcept>

namespace forms {

std::unique_ptr<Control> makeControl(Page& page, const ControlDesign& d, QWidget* parent)
{
    // There is no default label. Each listed kind returns from its own case, and any other value
    // falls through to the throw below.
    switch (d.kind) {
    case Kind::Label: return std::make_unique<Label>(page, d, parent);
    case Kind::CommandButton: return std::make_unique<CommandButton>(page, d, parent);
    case Kind::Image: return std::make_unique<Image>(page, d, parent);
    case Kind::Frame: return std::make_unique<Frame>(page, d, parent);
    case Kind::TextBox: return std::make_unique<TextBox>(page, d, parent);
    case Kind::ListBox: return std::make_unique<ListBox>(page, d, parent);
    case Kind::ComboBox: return std::make_unique<ComboBox>(page, d, parent);
    case Kind::DriveListBox: return std::make_unique<DriveListBox>(page, d, parent);
    case Kind::Timer: return std::make_unique<Timer>(page, d, parent);
    case Kind::RichTextBox: return std::make_unique<RichTextBox>(page, d, parent);
    case Kind::MediaPlayer: return std::make_unique<MediaPlayer>(page, d, parent);
    case Kind::Data: return std::make_unique<DataControl>(page, d, parent);
    }
    // Reached only by a kind value that has no case above. The message names the design row, since
    // the kind value has no printable name.
    throw std::logic_error("no control of this kind: " + d.name.toStdString());
}

} // namespace forms
