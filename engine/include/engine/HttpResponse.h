#pragma once

#include "engine/Ref.h"

#include <string>

namespace engine {

class HttpRequest;

// The outcome of one HttpRequest, handed to its call-back. The body is not kept: nothing needs it.
class HttpResponse : public Ref {
  public:
    // Retains the request for as long as the response lives.
    explicit HttpResponse(HttpRequest* request);

    HttpRequest* getHttpRequest() const;
    // True when the transfer completed, whatever the status code (a 404 is a succeeded transfer).
    bool isSucceed() const;
    // The HTTP status code, or -1 when no HTTP answer came.
    long getResponseCode() const;
    // Why the transfer failed; empty when it succeeded.
    const std::string& getErrorBuffer() const;

    void setSucceed(bool succeed);
    void setResponseCode(long code);
    void setErrorBuffer(std::string error);

  protected:
    ~HttpResponse() override;

  private:
    HttpRequest* request_;
    bool succeed_ = false;
    long responseCode_ = -1;
    std::string errorBuffer_;
};

}  // namespace engine
