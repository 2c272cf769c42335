#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// What one HTTP request asks, and the limits it runs under. A plain value: HttpClient copies it to the
// worker that sends it.
struct HttpRequest {
  enum class Method { Get, Post, Put };

  Method method = Method::Get;
  // "http://..." or "https://..."; any other scheme is refused before a worker starts.
  std::string url;
  // Extra request headers, sent in this order ("Content-Type" comes from contentType).
  std::vector<std::pair<std::string, std::string>> headers;
  // The body of a POST or PUT and its media type; ignored for a GET.
  std::string body;
  std::string contentType;
  // Seconds allowed for the connection (name lookup, TCP and TLS handshakes).
  double connectTimeoutSeconds = 3.0;
  // Seconds the connected server may stay silent (no byte sent or received) before the request fails.
  double readTimeoutSeconds = 3.0;
  // Seconds the whole request may take, connection included: a server that trickles its reply a byte at
  // a time, never silent for long, still cannot hold the worker past this.
  double totalTimeoutSeconds = 10.0;
  // The reply's header and body bytes together; a longer reply is cut off and fails.
  std::size_t maxBytes = 64 * 1024;

  static HttpRequest Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
  }
  static HttpRequest Post(std::string url, std::string body, std::string contentType) {
    HttpRequest request;
    request.method = Method::Post;
    request.url = std::move(url);
    request.body = std::move(body);
    request.contentType = std::move(contentType);
    return request;
  }
  static HttpRequest Put(std::string url, std::string body, std::string contentType) {
    HttpRequest request = Post(std::move(url), std::move(body), std::move(contentType));
    request.method = Method::Put;
    return request;
  }
};

}  // namespace sdk
