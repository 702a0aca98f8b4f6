#include "cli/batch.h"

#include <ostream>

namespace kolvar {

bool IsBatchCommand(const std::vector<std::string>& args) {
  return !args.empty() && args[0].rfind("--", 0) == 0;
}

int RunBatch(const std::vector<std::string>&, std::ostream& out, std::ostream&) {
  out << "kolvar " KOLVAR_VERSION "\n";
  return 0;
}

}  // namespace kolvar
