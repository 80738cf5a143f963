#pragma once

#include <QRegularExpression>

class QValidator;
class QWidget;

namespace FileNameStringValidator {

/// Matches any one character that an output's name must not hold.
QRegularExpression getRegularExpression();

/// A validator, owned by `parent`, that refuses the printable ones among those characters.
QValidator* getValidator(QWidget& parent);

} // namespace FileNameStringValidator
