// The saved player record, and a second write and read of whatever it accepted.
#include "data/UserDataJson.h"
#include "tests/fuzz/FuzzTargets.h"

EMBERGLEN_FUZZ_TARGET(record) {
  using emberglen::UserDataJson;
  const auto record = UserDataJson::Read(std::string(emberglen::fuzz::Text(data, size)));
  if (record) UserDataJson::Read(UserDataJson::Write(*record));
}
