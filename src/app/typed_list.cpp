#include "typed_list.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

void MakeTypedLists(QWidget* form) {
    // setLineEdit builds a completer over the list unless the line edit has
    // one; one completer without a model stands in and is taken away again.
    QCompleter standIn;
    standIn.setCompletionMode(QCompleter::InlineCompletion);
    for (QComboBox* box : form->findChildren<QComboBox*>()) {
        if (box->isEditable() || !box->property(kTypedListProperty).toBool())
            continue;
        auto* edit = new QLineEdit(box);
        edit->setPalette(box->palette());
        edit->setCompleter(&standIn);
        box->setLineEdit(edit);
        edit->setCompleter(nullptr);
    }
}
