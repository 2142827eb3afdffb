#pragma once
// What the install objects ask of a net install location: where its files
// come from (for the local folder named after it), whether its login is
// filled in, and one download. The net unit's location answers it; the
// objects reach a location through their NetLocation component reference.

#include <string>

#include "objects/cmp_TInstallContainer_events.h"
#include "vcl/classes/component.h"

class TNetArchiveLocation {
public:
    virtual ~TNetArchiveLocation() = default;

    // Of its login information: the server, the folder on it, FTP or HTTP.
    virtual std::string LoginHostname() const = 0;
    virtual std::string LoginDirectory() const = 0;
    virtual bool LoginIsFTP() const = 0;
    // The login information names enough to log in.
    virtual bool LoginComplete() const = 0;
    // Fetches `remoteName` into the local file `localName`, reporting every
    // block to `receiver` as well; raises on failure.
    virtual void DownloadFile(const std::string& remoteName, const std::string& localName,
                              const TDataReceivedEvent& receiver) = 0;
    // The user cancelled the last download (it stopped after a block).
    virtual bool DownloadAborted() const = 0;
};

// `component` as a net location, or nullptr.
inline TNetArchiveLocation* AsNetArchiveLocation(TComponent* component) {
    return dynamic_cast<TNetArchiveLocation*>(component);
}
