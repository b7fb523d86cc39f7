/*
 * Holds the settings of one HTTP request as plain stored values, which HttpClient reads when it
 * sends the request and delivers its response.
 */
#include "engine/HttpRequest.h"

#include <utility>

namespace engine {

HttpRequest* HttpRequest::create() {
    return autoreleased(new HttpRequest());
}

HttpRequest::~HttpRequest() = default;

void HttpRequest::setUrl(std::string url) {
    url_ = std::move(url);
}

const std::string& HttpRequest::getUrl() const {
    return url_;
}

void HttpRequest::setRequestType(Type type) {
    type_ = type;
}

HttpRequest::Type HttpRequest::getRequestType() const {
    return type_;
}

void HttpRequest::setTag(std::string tag) {
    tag_ = std::move(tag);
}

const std::string& HttpRequest::getTag() const {
    return tag_;
}

// HttpClient looks this up at delivery, so a callback replaced while the request is in flight is
// the one that runs.
void HttpRequest::setResponseCallback(Callback callback) {
    callback_ = std::move(callback);
}

const HttpRequest::Callback& HttpRequest::getResponseCallback() const {
    return callback_;
}

}  // namespace engine
