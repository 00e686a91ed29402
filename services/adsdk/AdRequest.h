#pragma once

#include <map>
#include <optional>
#include <string>

namespace emberglen::adsdk {

// What an ad load asks for: network extras (such as "max_ad_content_rating") and the
// child-directed treatment tag. Every ad object keeps the last request it loaded with.
class AdRequest {
 public:
  class Builder;

  const std::map<std::string, std::string>& extras() const { return extras_; }
  // The extra's value, or empty when the request has none.
  std::string Extra(const std::string& key) const;
  // None when the request leaves the treatment to the app's defaults.
  std::optional<bool> tagForChildDirectedTreatment() const { return childDirected_; }

 private:
  std::map<std::string, std::string> extras_;
  std::optional<bool> childDirected_;
};

class AdRequest::Builder {
 public:
  Builder& AddExtra(const std::string& key, const std::string& value);
  Builder& TagForChildDirectedTreatment(bool tag);
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

}  // namespace emberglen::adsdk
