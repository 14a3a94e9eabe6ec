#pragma once
// A component that can adapt itself to the product it is built for.

namespace Corvane::Scripts::Tools::AppCleaner {

class IEditableScript {
public:
    virtual ~IEditableScript() = default;
    virtual void EditScriptForThisApp() = 0;
};

}
