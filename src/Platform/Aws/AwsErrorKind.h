#pragma once

namespace Platform::Aws {

enum class AwsErrorKind {
    NoCredentials, // nothing was sent
    Configuration, // bad region or endpoint; nothing was sent
    Connection,    // the service could not be reached or the transfer broke off
    Timeout,       // the connect or total time-out ran out
    Service,       // the service answered with an error (type and message from its answer)
    BadAnswer,     // a success status whose body cannot be read as the operation's answer
};

}
