/*
 * Gives a request value semantics around one counted reference: copies and assignments pass the
 * owner through setKeepAlive, and the destructor releases it, so each request holds its own
 * reference.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

HttpRequest::HttpRequest(std::string url, HttpCallback callback)
    : _url(std::move(url)), _callback(std::move(callback)) {}

HttpRequest::HttpRequest(const HttpRequest& other)
    : _url(other._url), _method(other._method), _callback(other._callback), _tag(other._tag) {
    // _keepAlive is still null here, so there is no earlier owner to release. Copying the bare
    // pointer instead would make two requests release one reference.
    setKeepAlive(other._keepAlive);
}

HttpRequest& HttpRequest::operator=(const HttpRequest& other) {
    if (this != &other) {
        _url = other._url;
        _method = other._method;
        _callback = other._callback;
        _tag = other._tag;
        setKeepAlive(other._keepAlive);
    }
    return *this;
}

HttpRequest::~HttpRequest() {
    releaseAndClear(_keepAlive);
}

void HttpRequest::setKeepAlive(Ref* owner) {
    assignRetained(_keepAlive, owner);
}

HttpResponse::HttpResponse(std::string url, std::string tag, bool succeeded, long statusCode, std::vector<char> body,
                           std::string error)
    : _url(std::move(url)),
      _tag(std::move(tag)),
      _succeeded(succeeded),
      _statusCode(statusCode),
      _body(std::move(body)),
      _error(std::move(error)) {}

std::string HttpResponse::getBodyText() const {
    // Without a zero byte the search returns the end, so the whole body is copied.
    auto end = std::find(_body.begin(), _body.end(), '\0');
    return std::string(_body.begin(), end);
}

}  // namespace engine
