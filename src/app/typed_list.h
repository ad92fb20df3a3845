// Editable lists without a completer. QComboBox::setEditable(true) builds the
// popup at once and a completer over the entries that the form drops again
// (what is typed is what is read); the lists here get the same line edit
// without either. The popup is built when first opened.
#pragma once

class QWidget;

// The dynamic property (set in the .ui form) that marks a list to be made editable.
inline constexpr char kTypedListProperty[] = "typedList";

// Makes every list under form that carries kTypedListProperty editable: a line
// edit of the list's palette, no completer.
void MakeTypedLists(QWidget* form);
