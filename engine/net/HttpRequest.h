// One HTTP request and its response, for HttpClient.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;
class HttpResponse;

// Called on the main thread with the finished request's response.
using HttpCallback = std::function<void(const HttpResponse& response)>;

enum class HttpMethod { Get };

// What to fetch and whom to tell. A plain value: copy it, fill it, send it.
//     HttpClient::getInstance()->send(HttpRequest(url, [](const HttpResponse& r) { ... }));
class HttpRequest {
public:
    HttpRequest() = default;
    explicit HttpRequest(std::string url, HttpCallback callback = {});
    HttpRequest(const HttpRequest& other);
    HttpRequest& operator=(const HttpRequest& other);
    ~HttpRequest();

    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    void setMethod(HttpMethod method) { _method = method; }
    HttpMethod getMethod() const { return _method; }
    // The response handler; without one the request is sent and its result dropped.
    void setCallback(HttpCallback callback) { _callback = std::move(callback); }
    const HttpCallback& getCallback() const { return _callback; }
    // A caller's label, handed back in the response.
    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }
    // Keeps `owner` alive (one reference) from sending until the callback has
    // run, so a handler may use an object its screen has already let go of.
    void setKeepAlive(Ref* owner);
    Ref* getKeepAlive() const { return _keepAlive; }

private:
    std::string _url;
    HttpMethod _method = HttpMethod::Get;
    HttpCallback _callback;
    std::string _tag;
    Ref* _keepAlive = nullptr;  // retained
};

// The outcome of a request. Succeeded means the transfer completed with a
// 2xx status; anything else (no connection, time-out, a 404, an answer that
// is not HTTP) is a failure with its reason in getError().
class HttpResponse {
public:
    HttpResponse(std::string url, std::string tag, bool succeeded, long statusCode, std::vector<char> body,
                 std::string error);

    bool isSucceeded() const { return _succeeded; }
    // The HTTP status code, or 0 when no answer arrived.
    long getStatusCode() const { return _statusCode; }
    // The body exactly as received (also for failed statuses such as 404).
    const std::vector<char>& getBody() const { return _body; }
    // The body as text, ending at the first zero byte if there is one.
    std::string getBodyText() const;
    // Why the request failed ("" on success).
    const std::string& getError() const { return _error; }
    const std::string& getUrl() const { return _url; }
    const std::string& getTag() const { return _tag; }

private:
    std::string _url;
    std::string _tag;
    bool _succeeded;
    long _statusCode;
    std::vector<char> _body;
    std::string _error;
};

}  // namespace engine
