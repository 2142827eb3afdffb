/*
 * Builds IException messages by translating the English text first, then filling any format
 * placeholders.
 */
#include "support/IException.h"

#include "support/routines_Translation.h"

IException::IException(const std::string& message) : ECustomQuorvelAbnormal(MainTranslateText(message)) {}

IException::IException(std::string_view format, std::initializer_list<TVarRec> args)
    : ECustomQuorvelAbnormal(Format(MainTranslateText(std::string(format)), args)) {}
