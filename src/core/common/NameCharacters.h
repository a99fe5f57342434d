#pragma once

#include <QChar>
#include <QString>

namespace velantro {

// The characters a preset, user IR or clone name may hold: the letters a-z
// and A-Z, the digits, the space and ~ ! # % . & ^ * , ? _ + - ' ( ) ; : < = >
// [ ] \ { } | @ " `.
bool isNameCharacter(QChar c);

// `text` without the characters outside the name character set.
QString keepNameCharacters(const QString& text);

} // namespace velantro
