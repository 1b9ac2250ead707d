#pragma once
// The behaviour every text box of the program shares: the whole text is
// selected when the box gets the focus, and some boxes rewrite their text
// when they lose it.

#include <QLineEdit>
#include <functional>

namespace velmora {

// Selects the whole text whenever the box gets the focus (by tab or click).
void SelectAllOnFocus(QLineEdit* box);
// Calls done after the box has lost the focus.
void OnFocusLost(QLineEdit* box, std::function<void()> done);

}  // namespace velmora
