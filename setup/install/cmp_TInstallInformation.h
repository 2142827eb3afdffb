#pragma once
// The records the install component owns: the product's information
// (TInstallInformation), the registration values for the Add/Remove entry
// (TRegistrationInformation) and the build settings (TBuildInfo). Each is
// copied by Assign from another of its class.

#include <string>

#include "vcl/classes/persistent.h"

// CompanyName, ProductName and Version of the product. ProductName names
// the uninstall key, the default Start-menu folder and the Add/Remove
// entry; CompanyName forms the default registry key.
class TInstallInformation : public TPersistent {
public:
    std::string ClassName() const override { return "TInstallInformation"; }
    void Assign(const TPersistent* source) override;

    const std::string& CompanyName() const { return companyName_; }
    void SetCompanyName(const std::string& value) { companyName_ = value; }
    const std::string& ProductName() const { return productName_; }
    void SetProductName(const std::string& value) { productName_ = value; }
    const std::string& Version() const { return version_; }
    void SetVersion(const std::string& value) { version_ = value; }

private:
    std::string companyName_;
    std::string productName_;
    std::string version_;
};

// Written to the Add/Remove entry when not empty.
class TRegistrationInformation : public TPersistent {
public:
    std::string ClassName() const override { return "TRegistrationInformation"; }
    void Assign(const TPersistent* source) override;

    const std::string& RegCompany() const { return regCompany_; }
    void SetRegCompany(const std::string& value) { regCompany_ = value; }
    const std::string& RegOwner() const { return regOwner_; }
    void SetRegOwner(const std::string& value) { regOwner_ = value; }

private:
    std::string regCompany_;
    std::string regOwner_;
};

// Build settings, stored with the declaration (the build takes its
// directory from BUILD.INF). QrvlVersion is read-only.
class TBuildInfo : public TPersistent {
public:
    std::string ClassName() const override { return "TBuildInfo"; }
    void Assign(const TPersistent* source) override;

    bool AddUninstallOnCreate() const { return addUninstallOnCreate_; }
    void SetAddUninstallOnCreate(bool value) { addUninstallOnCreate_ = value; }
    const std::string& AppName() const { return appName_; }
    void SetAppName(const std::string& value) { appName_ = value; }
    const std::string& AppURL() const { return appURL_; }
    void SetAppURL(const std::string& value) { appURL_ = value; }
    const std::string& BuildDirectory() const { return buildDirectory_; }
    void SetBuildDirectory(const std::string& value) { buildDirectory_ = value; }
    const std::string& CredentialsFile() const { return credentialsFile_; }
    void SetCredentialsFile(const std::string& value) { credentialsFile_ = value; }
    const std::string& OCXName() const { return ocxName_; }
    void SetOCXName(const std::string& value) { ocxName_ = value; }
    const std::string& PrivateKeyFile() const { return privateKeyFile_; }
    void SetPrivateKeyFile(const std::string& value) { privateKeyFile_ = value; }
    bool SignCode() const { return signCode_; }
    void SetSignCode(bool value) { signCode_ = value; }
    const std::string& URLPath() const { return urlPath_; }
    void SetURLPath(const std::string& value) { urlPath_ = value; }
    std::string QrvlVersion() const { return "5.20.00"; }

private:
    bool addUninstallOnCreate_ = true;
    std::string appName_;
    std::string appURL_;
    std::string buildDirectory_ = "c:\\build";
    std::string credentialsFile_;
    std::string ocxName_ = "qwsetup";
    std::string privateKeyFile_;
    bool signCode_ = false;
    std::string urlPath_;
};
