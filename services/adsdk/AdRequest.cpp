/*
 * Fills an ad request through chained builder calls and looks its extras up by key.
 */
#include "services/adsdk/AdRequest.h"

namespace emberglen::adsdk {

AdRequest::Builder& AdRequest::Builder::AddExtra(const std::string& key, const std::string& value) {
  // Adding a key a second time replaces its earlier value.
  request_.extras_[key] = value;
  return *this;
}

AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool tag) {
  request_.childDirected_ = tag;
  return *this;
}

std::string AdRequest::Extra(const std::string& key) const {
  const auto found = extras_.find(key);
  return found == extras_.end() ? std::string() : found->second;
}

}  // namespace emberglen::adsdk
