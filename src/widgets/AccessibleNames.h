#pragma once
// Names for a screen reader: every control of a window is called by the
// caption the user sees next to it.

class QWidget;
class QString;

namespace velmora {

// A caption as it is read: without the "&" that marks its shortcut key.
QString ReadableCaption(const QString& caption);

// Names the controls under root that have no accessible name yet:
// - the control a label stands for (its buddy, or the first control of a
//   form row whose field is a group of controls) takes the label's text;
// - a button that shows only a picture takes its tool tip;
// - any other control in a titled frame takes the frame's title.
// Buttons with a caption are read by their caption already. Call once the
// window's controls exist.
void NameControls(QWidget* root);

}  // namespace velmora
