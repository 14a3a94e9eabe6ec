/*
 * Joins type and message, dropping the separator when either is empty.
 */
#include "Platform/Aws/AwsError.h"

namespace Platform::Aws {

std::string AwsError::Describe() const
{
    if (message.empty())
        return type;
    if (type.empty())
        return message;
    return type + ": " + message;
}

}
