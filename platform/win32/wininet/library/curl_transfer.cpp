#include "win32/wininet/library/curl_transfer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace win32::wininet {

namespace {
// Received body bytes kept before the transfer waits for the reader.
constexpr size_t kBufferLimit = 256 * 1024;

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

std::string WithoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

// "230 Login successful." ends an FTP reply; "230-..." continues it.
bool EndsFtpReply(const std::string& line) {
    return line.size() >= 4 && std::isdigit(static_cast<unsigned char>(line[0])) &&
           std::isdigit(static_cast<unsigned char>(line[1])) && std::isdigit(static_cast<unsigned char>(line[2])) &&
           line[3] == ' ';
}
}  // namespace

std::string& LastServerResponse() {
    // Initial-exec: the reply lives in the static TLS block that the loader
    // reserves for each thread when the library is loaded. A dynamic TLS
    // block (the default for a loaded library) is one small heap block per
    // thread, which the leak checker of GCC 12 misreads as a block with a
    // size header when it happens to lie 16 bytes past a page boundary, and
    // then scans whatever range that "header" names (a crash in its scan).
    thread_local std::string response __attribute__((tls_model("initial-exec")));
    return response;
}

CurlTransfer::CurlTransfer(const Timeouts& timeouts) {
    static CurlGlobal global;
    easy_ = curl_easy_init();
    multi_ = curl_multi_init();
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // The machine's settings decide about proxies, not the host's environment.
    curl_easy_setopt(easy_, CURLOPT_PROXY, "");
    curl_easy_setopt(easy_, CURLOPT_NOPROXY, "*");
    const long seconds = std::max(1L, (timeouts.receiveMilliseconds + 999) / 1000);
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, timeouts.connectMilliseconds));
    curl_easy_setopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, seconds);
}

CurlTransfer::~CurlTransfer() {
    Detach();
    curl_multi_cleanup(multi_);
    curl_easy_cleanup(easy_);
}

void CurlTransfer::Detach() {
    if (running_) curl_multi_remove_handle(multi_, easy_);
    running_ = false;
}

void CurlTransfer::Start() {
    Detach();
    body_.clear();
    taken_ = 0;
    replyLines_.clear();
    headers_.clear();
    headersComplete_ = false;
    statusCode_ = 0;
    result_ = CURLE_OK;
    started_ = true;
    running_ = true;
    curl_multi_add_handle(multi_, easy_);
}

void CurlTransfer::RunUntil(const std::function<bool()>& ready) {
    while (running_ && !ready()) {
        if (Available() >= kBufferLimit) return;  // the reader takes first
        int active = 0;
        curl_multi_perform(multi_, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy_) {
                result_ = message->data.result;
                curl_multi_remove_handle(multi_, easy_);
                running_ = false;
            }
        }
        if (!running_ || ready()) break;
        curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
    }
}

CURLcode CurlTransfer::Finish() {
    RunUntil([] { return false; });
    while (running_) {  // more than the buffer holds: drop what nobody reads
        body_.clear();
        taken_ = 0;
        RunUntil([] { return false; });
    }
    return result_;
}

void CurlTransfer::Abort() {
    if (!running_) return;
    curl_multi_remove_handle(multi_, easy_);
    running_ = false;
    result_ = CURLE_ABORTED_BY_CALLBACK;
}

size_t CurlTransfer::Take(char* buffer, size_t size) {
    const size_t count = std::min(size, Available());
    std::memcpy(buffer, body_.data() + taken_, count);
    taken_ += count;
    if (taken_ == body_.size()) {
        body_.clear();
        taken_ = 0;
    }
    return count;
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    transfer->body_.append(data, size * count);
    return size * count;
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const std::string line = WithoutLineEnd(std::string(data, size * count));
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response: an interim one (100 Continue) is replaced by the final.
        transfer->headers_.clear();
        transfer->headersComplete_ = false;
        LastServerResponse() = line;
        transfer->headers_.push_back(line);
        const size_t space = line.find(' ');
        transfer->statusCode_ = space == std::string::npos ? 0 : std::atol(line.c_str() + space + 1);
    } else if (!transfer->headers_.empty()) {
        if (line.empty()) {
            if (transfer->statusCode_ >= 200 || transfer->statusCode_ < 100) transfer->headersComplete_ = true;
        } else {
            transfer->headers_.push_back(line);
        }
    } else {
        // FTP: the server's replies, one or more lines each.
        transfer->replyLines_ += line + "\r\n";
        if (EndsFtpReply(line)) {
            LastServerResponse() = transfer->replyLines_;
            transfer->replyLines_.clear();
        }
    }
    return size * count;
}

}  // namespace win32::wininet
