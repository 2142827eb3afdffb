/*
 * Copies each of the three install records from another record of the same class. Each Assign
 * checks the source's dynamic type and, on a match, overwrites every field of that class and
 * returns. Any other source, including null, which dynamic_cast turns into null, is passed to
 * TPersistent::Assign.
 */
#include "install/cmp_TInstallInformation.h"

void TInstallInformation::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TInstallInformation*>(source)) {
        companyName_ = other->companyName_;
        productName_ = other->productName_;
        version_ = other->version_;
        return;
    }
    TPersistent::Assign(source);
}

void TRegistrationInformation::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TRegistrationInformation*>(source)) {
        regCompany_ = other->regCompany_;
        regOwner_ = other->regOwner_;
        return;
    }
    TPersistent::Assign(source);
}

// All nine settings are copied, both booleans included, so a source still at its defaults
// (BuildDirectory c:\build, OCXName qwsetup) resets this record to them too.
void TBuildInfo::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TBuildInfo*>(source)) {
        addUninstallOnCreate_ = other->addUninstallOnCreate_;
        appName_ = other->appName_;
        appURL_ = other->appURL_;
        buildDirectory_ = other->buildDirectory_;
        credentialsFile_ = other->credentialsFile_;
        ocxName_ = other->ocxName_;
        privateKeyFile_ = other->privateKeyFile_;
        signCode_ = other->signCode_;
        urlPath_ = other->urlPath_;
        return;
    }
    TPersistent::Assign(source);
}
