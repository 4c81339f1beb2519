#pragma once
#include <QByteArray>
#include <QString>

// The database keeps its texts in ISO 8859-2: Polish and the other Central
// European letters, but no typographic quotes, dashes or ellipsis.

// Typographic characters that word processors put into pasted text, replaced by
// their plain equivalents: „Słoneczko” -> "Słoneczko", – and — -> -, … -> ...,
// the narrow and other special spaces -> a blank.
QString plainTypography(const QString &text);

// The byte of one character in ISO 8859-2, or -1 when the set has none; and
// the character of a byte.
int iso88592Byte(char32_t ch);
char16_t iso88592Char(unsigned char byte);

// The first character of `text` that ISO 8859-2 cannot hold (a whole character,
// also beyond the 16-bit range); empty when every one fits.
QString firstUnstorableChar(const QString &text);

// `text` as the database can hold it: typography made plain, and every other
// character that ISO 8859-2 lacks replaced by '?'.
QString storableText(const QString &text);

// Text in the Windows Central European code page (1250); a byte that the code
// page leaves undefined becomes U+FFFD.
QString fromCp1250(const QByteArray &bytes);
