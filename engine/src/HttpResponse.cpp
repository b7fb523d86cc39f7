/*
 * Carries the outcome of a request together with the request itself, which it retains for its own
 * lifetime so that the pointer from getHttpRequest stays usable that long.
 */
#include "engine/HttpResponse.h"

#include "engine/HttpRequest.h"

#include <utility>

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) {
        request_->retain();
    }
}

HttpResponse::~HttpResponse() {
    if (request_) {
        request_->release();
    }
}

HttpRequest* HttpResponse::getHttpRequest() const {
    return request_;
}

bool HttpResponse::isSucceed() const {
    return succeed_;
}

long HttpResponse::getResponseCode() const {
    return responseCode_;
}

const std::string& HttpResponse::getErrorBuffer() const {
    return errorBuffer_;
}

// The flag, the code and the error text are set separately; none is worked out from another.
void HttpResponse::setSucceed(bool succeed) {
    succeed_ = succeed;
}

void HttpResponse::setResponseCode(long code) {
    responseCode_ = code;
}

void HttpResponse::setErrorBuffer(std::string error) {
    errorBuffer_ = std::move(error);
}

}  // namespace engine
