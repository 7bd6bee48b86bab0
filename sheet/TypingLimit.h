#pragma once

class QLineEdit;

namespace orvante {

// Lets the user type or paste at most maxChars characters into a line edit. Unlike
// setMaxLength it never cuts a longer text that code puts there, so showing a record's
// text and leaving the box cannot shorten it; the user can only delete from such a text.
void LimitTyping(QLineEdit& edit, int maxChars);

} // namespace orvante
