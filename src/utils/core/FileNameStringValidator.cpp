#include "utils/core/FileNameStringValidator.h"

#include <QRegularExpressionValidator>
#include <QWidget>

namespace FileNameStringValidator {
namespace {

constexpr char kForbiddenPunctuation[] = R"(\\/:*?"<>|)";

} // namespace

QRegularExpression getRegularExpression()
{
    return QRegularExpression(QString(R"([\n\r\t%1])").arg(kForbiddenPunctuation));
}

QValidator* getValidator(QWidget& parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QString("[^%1]*").arg(kForbiddenPunctuation)), &parent);
}

} // namespace FileNameStringValidator
