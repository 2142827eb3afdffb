#pragma once
// One libcurl transfer driven step by step, so that WinInet's calls can
// return as soon as what they wait for has arrived: the login, the response
// headers, the first bytes of a file, or the end. The easy handle and its
// multi handle live as long as the object, so a second transfer reuses the
// connection (and the FTP login) of the first.

#include <curl/curl.h>

#include <functional>
#include <string>
#include <vector>

namespace win32::wininet {

struct Timeouts {
    long connectMilliseconds = 60000;
    long receiveMilliseconds = 60000;
};

class CurlTransfer {
public:
    explicit CurlTransfer(const Timeouts& timeouts);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // The handle to set the URL and options of the next transfer on; the
    // callbacks, time-outs and proxy settings are already set.
    CURL* Easy() const { return easy_; }
    // Starts the transfer with the options set; forgets the last one's data.
    void Start();
    // Drives the transfer until `ready` holds or it has ended.
    void RunUntil(const std::function<bool()>& ready);
    // Drives it to its end and returns its result.
    CURLcode Finish();
    // Stops a running transfer (its connection is not kept).
    void Abort();

    bool Running() const { return running_; }
    bool Ended() const { return !running_ && started_; }
    CURLcode Result() const { return result_; }

    // Body bytes received and not taken yet.
    size_t Available() const { return body_.size() - taken_; }
    size_t Take(char* buffer, size_t size);
    // True once the headers of the final HTTP response have arrived.
    bool HeadersComplete() const { return headersComplete_; }
    // The header lines of the final HTTP response, without line ends.
    const std::vector<std::string>& Headers() const { return headers_; }

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    void Detach();

    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    bool started_ = false;
    bool running_ = false;
    CURLcode result_ = CURLE_OK;
    std::string body_;
    size_t taken_ = 0;
    std::string replyLines_;  // FTP reply lines so far
    bool headersComplete_ = false;
    long statusCode_ = 0;
    std::vector<std::string> headers_;
};

// The thread's last server reply, as InternetGetLastResponseInfoA gives it.
std::string& LastServerResponse();

}  // namespace win32::wininet
