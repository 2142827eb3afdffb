#pragma once
// The net install location: an FTP or HTTP server and a folder on it, from
// which install objects download their archives one file at a time.
//
// The location uses WinInet, loaded at run time from "WININET.DLL"
// (win32/wininet/wininet.h), so that the setup program starts where the
// library is missing; that is reported only when a download is attempted.
// A download reports every block of 8192 bytes (OnDataReceived, then the
// download receiver), lets pending window messages run, and stops quietly
// after the block in which NetDownloadAborted was set. The session and the
// connection stay open from the first Connect to the location's end, so
// OnBeforeLogin and OnAfterLogin run once per connection. Every failure is
// an exception whose text carries the WinInet error name, the server name
// and the server's last response (FormatNetError); these texts are not
// translated.
//
//   auto* location = new TNetInstallLocation(form);
//   location->LoginInformation()->SetHostname("downloads.example.com");
//   location->LoginInformation()->SetDirectory("quillery\\1.0");
//   location->Download("files.2", "C:\\WINDOWS\\TEMP\\files.2");

#include <cstdint>
#include <string>
#include <vector>

#include "objects/cmp_TInstallContainer_events.h"
#include "objects/cmp_TInstallContainer_net_location.h"
#include "vcl/classes/component.h"
#include "vcl/classes/events.h"
#include "vcl/system/exception.h"
#include "win32/module.h"
#include "win32/wininet/wininet.h"

enum TInternetProtocol { ipFTP, ipHTTP };

// Events. The first argument is the location. OnDataReceived is a
// TDataReceivedEvent, the event type install objects pass on.
using TLoginEvent = TMethod<TObject* /*Sender*/>;
using TNotifyWithAbortFlag = TMethod<TObject* /*Sender*/, bool /*Aborted*/>;

class TCustomNetInstallLocation;

// Where and how to log in. Assign from another login information copies the
// six properties.
class TCustomLoginInformation : public TPersistent {
public:
    explicit TCustomLoginInformation(TCustomNetInstallLocation* location = nullptr) : location_(location) {}
    std::string ClassName() const override { return "TCustomLoginInformation"; }
    void Assign(const TPersistent* source) override;
    TPersistent* GetOwner() const override;
    // The location that owns this information (nullptr for a free one).
    TCustomNetInstallLocation* Location() const { return location_; }

    bool Anonymous() const { return anonymous_; }
    void SetAnonymous(bool value) { anonymous_ = value; }
    // The folder on the server; backslashes are sent as slashes.
    const std::string& Directory() const { return directory_; }
    void SetDirectory(const std::string& value) { directory_ = value; }
    // The server name (our WinInet also takes "name:port").
    const std::string& Hostname() const { return hostname_; }
    void SetHostname(const std::string& value) { hostname_ = value; }
    const std::string& Password() const { return password_; }
    void SetPassword(const std::string& value) { password_ = value; }
    TInternetProtocol Protocol() const { return protocol_; }
    void SetProtocol(TInternetProtocol value) { protocol_ = value; }
    const std::string& Username() const { return username_; }
    void SetUsername(const std::string& value) { username_ = value; }

private:
    TCustomNetInstallLocation* location_;
    bool anonymous_ = true;
    std::string directory_;
    std::string hostname_;
    std::string password_;
    TInternetProtocol protocol_ = ipHTTP;
    std::string username_;
};

class TLoginInformation : public TCustomLoginInformation {
public:
    using TCustomLoginInformation::TCustomLoginInformation;
    std::string ClassName() const override { return "TLoginInformation"; }
};

// Install objects reach a location through TNetArchiveLocation: the login's
// server, folder and protocol, and DownloadFile, which is Download with the
// object's DataReceived as the download receiver for that one download.
class TCustomNetInstallLocation : public TComponent, public TNetArchiveLocation {
public:
    explicit TCustomNetInstallLocation(TComponent* owner);
    // Disconnects, unloads WinInet, clears the globals that name this
    // location and leaves NetLocations.
    ~TCustomNetInstallLocation() override;
    std::string ClassName() const override { return "TCustomNetInstallLocation"; }

    // Loads "WININET.DLL" and finds its functions: ENIL_FailLoadWININET,
    // ENIL_FailLoadDLLProc for the first one missing.
    virtual void LoadWinInet();
    // Copies `value`'s properties into the owned login information.
    virtual void SetLoginInformation(const TCustomLoginInformation* value);
    // Makes this the CurrentNetLocation, loads WinInet, opens the session and
    // the connection when they are not open (OnBeforeLogin, OnAfterLogin),
    // and for FTP sets the server's folder: an absolute one ("/pub") on
    // every call; a relative one, which is found from the login's home
    // folder, once per connection (another relative folder takes a new
    // login, with OnBeforeLogin and OnAfterLogin).
    virtual void Connect();
    // Fetches the file RemoteName of the server's folder into the local
    // file LocalName (a Windows path); raises on failure, leaving a partly
    // written file. OnBeforeDownload and OnAfterDownload come around it.
    virtual void Download(const std::string& remoteName, const std::string& localName);
    // Closes the connection and then the session when they are open.
    void Disconnect();

    // The install objects' view (TNetArchiveLocation).
    std::string LoginHostname() const override { return loginInformation_->Hostname(); }
    std::string LoginDirectory() const override { return loginInformation_->Directory(); }
    bool LoginIsFTP() const override { return loginInformation_->Protocol() == ipFTP; }
    bool LoginComplete() const override;
    // Download with `receiver` as the download receiver, cleared afterwards
    // also when the download raises.
    void DownloadFile(const std::string& remoteName, const std::string& localName,
                      const TDataReceivedEvent& receiver) override;
    // NetDownloadAborted.
    bool DownloadAborted() const override;

    TLoginInformation* LoginInformation() const { return loginInformation_; }
    const std::string& RemoteFileName() const { return remoteFileName_; }
    const std::string& LocalFileName() const { return localFileName_; }
    // The second receiver of the blocks of the current download, set by the
    // install object that downloads (nullptr to clear).
    void SetDownloadReceiver(TDataReceivedEvent receiver) { downloadReceiver_ = std::move(receiver); }
    const TDataReceivedEvent& DownloadReceiver() const { return downloadReceiver_; }
    bool WinInetLoaded() const { return procsLoaded_; }
    bool IsConnected() const { return connection_ != nullptr; }

    const TLoginEvent& OnBeforeLogin() const { return onBeforeLogin_; }
    void SetOnBeforeLogin(TLoginEvent e) { onBeforeLogin_ = std::move(e); }
    const TLoginEvent& OnAfterLogin() const { return onAfterLogin_; }
    void SetOnAfterLogin(TLoginEvent e) { onAfterLogin_ = std::move(e); }
    const TNotifyEvent& OnBeforeDownload() const { return onBeforeDownload_; }
    void SetOnBeforeDownload(TNotifyEvent e) { onBeforeDownload_ = std::move(e); }
    const TNotifyWithAbortFlag& OnAfterDownload() const { return onAfterDownload_; }
    void SetOnAfterDownload(TNotifyWithAbortFlag e) { onAfterDownload_ = std::move(e); }
    const TDataReceivedEvent& OnDataReceived() const { return onDataReceived_; }
    void SetOnDataReceived(TDataReceivedEvent e) { onDataReceived_ = std::move(e); }

protected:
    // The size reported to the progress receivers (0 when unknown).
    int32_t QueryRemoteSize();
    // Reads the open remote file into LocalFileName block by block.
    void CopyRemoteToFile();

private:
    void UnloadWinInet();
    void CloseRemoteFile();

    TLoginInformation* loginInformation_;
    win32::HMODULE winInet_ = nullptr;
    bool procsLoaded_ = false;
    win32::wininet::InternetOpenAProc internetOpen_ = nullptr;
    win32::wininet::InternetConnectAProc internetConnect_ = nullptr;
    win32::wininet::FtpSetCurrentDirectoryAProc ftpSetCurrentDirectory_ = nullptr;
    win32::wininet::InternetCloseHandleProc internetCloseHandle_ = nullptr;
    win32::wininet::InternetQueryDataAvailableProc internetQueryDataAvailable_ = nullptr;
    win32::wininet::InternetReadFileProc internetReadFile_ = nullptr;
    win32::wininet::FtpOpenFileAProc ftpOpenFile_ = nullptr;
    win32::wininet::HttpOpenRequestAProc httpOpenRequest_ = nullptr;
    win32::wininet::HttpSendRequestAProc httpSendRequest_ = nullptr;
    win32::wininet::HttpQueryInfoAProc httpQueryInfo_ = nullptr;
    win32::wininet::HINTERNET session_ = nullptr;
    win32::wininet::HINTERNET connection_ = nullptr;
    win32::wininet::HINTERNET remoteFile_ = nullptr;
    std::string ftpFolder_;  // the FTP folder last set on the connection, "" at home
    std::string remoteFileName_;
    std::string localFileName_;
    TDataReceivedEvent downloadReceiver_;
    TLoginEvent onBeforeLogin_;
    TLoginEvent onAfterLogin_;
    TNotifyEvent onBeforeDownload_;
    TNotifyWithAbortFlag onAfterDownload_;
    TDataReceivedEvent onDataReceived_;
};

// The published location of form declarations.
class TNetInstallLocation : public TCustomNetInstallLocation {
public:
    using TCustomNetInstallLocation::TCustomNetInstallLocation;
    std::string ClassName() const override { return "TNetInstallLocation"; }
};

// Declares TLoginInformation and TNetInstallLocation with their published
// properties for form declarations.
void RegisterNetInstallLocationClasses();

// Every live location, in the order they were made.
class TNetLocationList {
public:
    // IENetList "Cannot add a blank location to the global net location
    // list" for nullptr.
    void Add(TCustomNetInstallLocation* location);
    void Remove(TCustomNetInstallLocation* location);
    int Count() const { return static_cast<int>(items_.size()); }
    TCustomNetInstallLocation* Items(int index) const { return items_.at(static_cast<size_t>(index)); }
    int IndexOf(const TCustomNetInstallLocation* location) const;

private:
    std::vector<TCustomNetInstallLocation*> items_;
};
extern TNetLocationList NetLocations;
// The install component's location (set when its NetLocation is assigned),
// used by install objects without a location of their own.
extern TCustomNetInstallLocation* DefaultNetLocation;
// The location that most recently entered Connect.
extern TCustomNetInstallLocation* CurrentNetLocation;
// Set by the copy window's abort button; downloads stop after the block.
extern bool NetDownloadAborted;
// The agent name sessions are opened with: the application object's
// component name, which the program stores here at start (empty until then).
extern std::string NetSessionAgent;

// True when `login` names enough to log in: for Anonymous a host name,
// otherwise any of host name, password and user name (trimmed).
bool IsLoginComplete(const TCustomLoginInformation* login);
// "/" for a blank text, otherwise the text with backslashes as slashes.
std::string ToServerPath(const std::string& text);
// The WinInet constant's name of an error code ("ERROR_INTERNET_TIMEOUT"),
// or "Unregistered error code".
std::string WinInetErrorName(uint32_t code);
// "<message>. Error message <name of the last error>. Server <host of the
// current location>. Response from server <last response>".
std::string FormatNetError(const std::string& message);

// Exceptions. The ENIL family formats its text with FormatNetError.
class ENIL : public Exception {
public:
    explicit ENIL(const std::string& message);
    ENIL(std::string_view format, const std::string& argument);
};
#define QUILLERY_NET_ERROR(Name, Base)  \
    class Name : public Base {          \
    public:                             \
        using Base::Base;               \
    }
QUILLERY_NET_ERROR(ENIL_OpenSession, ENIL);
QUILLERY_NET_ERROR(ENIL_OpenService, ENIL);
QUILLERY_NET_ERROR(ENIL_FailDataQuery, ENIL);
QUILLERY_NET_ERROR(ENIL_ReadFile, ENIL);
QUILLERY_NET_ERROR(ENIL_FileNotFound, ENIL);
QUILLERY_NET_ERROR(IENetList, ENIL);
QUILLERY_NET_ERROR(ENIL_FTP, ENIL);
QUILLERY_NET_ERROR(ENIL_FTPSetDir, ENIL_FTP);
QUILLERY_NET_ERROR(ENIL_FTPOpenFile, ENIL_FTP);
QUILLERY_NET_ERROR(ENIL_FTPCloseFile, ENIL_FTP);
QUILLERY_NET_ERROR(ENIL_HTTP, ENIL);
QUILLERY_NET_ERROR(ENIL_HTTPOpenFile, ENIL_HTTP);
QUILLERY_NET_ERROR(ENIL_HTTPSendRequest, ENIL_HTTP);
// These carry only their own text.
QUILLERY_NET_ERROR(ENIL_WriteDestFile, Exception);
QUILLERY_NET_ERROR(ENIL_FailLoadWININET, Exception);
QUILLERY_NET_ERROR(ENIL_FailLoadDLLProc, Exception);
#undef QUILLERY_NET_ERROR
