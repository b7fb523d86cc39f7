#pragma once

#include "engine/Ref.h"

#include <functional>
#include <string>

namespace engine {

class HttpClient;
class HttpResponse;

// One request for HttpClient. The client keeps a reference from send() until the call-back has run
// (or the client is destroyed), so the sender need keep none.
class HttpRequest : public Ref {
  public:
    enum class Type { Get };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    static HttpRequest* create();

    void setUrl(std::string url);
    const std::string& getUrl() const;
    void setRequestType(Type type);
    Type getRequestType() const;
    // Free text for the sender to tell its requests apart; the client does not look at it.
    void setTag(std::string tag);
    const std::string& getTag() const;
    void setResponseCallback(Callback callback);
    const Callback& getResponseCallback() const;

  protected:
    HttpRequest() = default;
    ~HttpRequest() override;

  private:
    std::string url_;
    Type type_ = Type::Get;
    std::string tag_;
    Callback callback_;
};

}  // namespace engine
