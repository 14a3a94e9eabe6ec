#pragma once
// quilbo-services with the Google stand-ins on (the token endpoint and Vision), started with a fresh
// service-account key; `pem` is that key's private half, for assertions the service accepts.

#include "ServiceFixture.h"
#include "Support/ServiceAccountKey.h"

#include <string>

namespace Tests {

class GoogleStandInFixture : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        pem = NewRsaKeyPem();
        options.googleCredentialsFile = (folder / "service-key.json").string();
        WriteServiceAccountKey(options.googleCredentialsFile, pem, "unused");
        StartService();
    }

    std::string pem;
};

}
