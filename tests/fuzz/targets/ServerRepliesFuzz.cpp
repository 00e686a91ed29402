// What the age-gate server and the connectivity probe may answer.
#include "engine/net/InternetReachabilityVerifier.h"
#include "services/PopupOvGoogleFamiliesPolicy.h"
#include "tests/fuzz/FuzzTargets.h"

EMBERGLEN_FUZZ_TARGET(server_replies) {
  const std::string_view reply = emberglen::fuzz::Text(data, size);
  emberglen::PopupOvGoogleFamiliesPolicy::ParseShowPopup(reply);
  emberglen::PopupOvGoogleFamiliesPolicy::ParseAge(reply);
  engine::InternetReachabilityVerifier::Options options;
  options.expectedBody = "ok";
  engine::WebResult result;
  // The first byte moves the status between 150 and 405, so success, redirects and client errors
  // all occur; byte 50 gives 200, the one value that counts as ok. Empty input gives status 0.
  result.status = size > 0 ? 150 + data[0] : 0;
  result.ok = result.status == 200;
  result.body = std::string(reply);
  engine::InternetReachabilityVerifier::Judge(options, result);
}
