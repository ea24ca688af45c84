// Fuzz target: an HTTP request target ("/api/chart?at=...&lon=...") decoded
// as the server's HTTP library decodes it, then mapped to the words of a
// chart pass. Every answer is 200 or a 4xx with a reason; the words of a 200
// follow the mapper's own grammar, name no file-taking switch of the switch
// table (the picture's -Xo only with the worker's placeholder), and put the
// request's text only where a switch takes a value. A moment the ISO reader
// accepts is a real date and time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <date/date.h>
#include <httplib.h>

#include "app/switch_table.h"
#include "server/request_mapping.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// The switch words of the table that take a file name: the first word of
// every form that shows "<file", with "_" as "-" and one bracketed list of
// variants spelt out ("_i[2,3,4]" gives -i, -i2, -i3, -i4).
std::set<std::string> FileSwitchWords() {
  std::set<std::string> words;
  for (const SwitchTable *table : {&switchTable, &graphicsSwitchTable, &extendedSwitchTable}) {
    for (int i = 0; i < table->count; ++i) {
      const char *form = table->rows[i].form;
      if (!form) continue;
      std::string text = form;
      if (text.find("<file") == std::string::npos) continue;
      std::string first = text.substr(0, text.find_first_of(" ,"));
      if (first[0] == '_') first[0] = '-';
      size_t open = first.find('['), close = first.find(']');
      if (open == std::string::npos || close == std::string::npos || close < open) {
        words.insert(first);
        continue;
      }
      std::string head = first.substr(0, open), tail = first.substr(close + 1);
      words.insert(head + tail);
      std::string list = first.substr(open + 1, close - open - 1);
      size_t from = 0;
      while (from <= list.size()) {
        size_t comma = list.find(',', from);
        if (comma == std::string::npos) comma = list.size();
        words.insert(head + list.substr(from, comma - from) + tail);
        from = comma + 1;
      }
    }
  }
  return words;
}

const std::set<std::string> &FileSwitches() {
  static const std::set<std::string> words = [] {
    std::set<std::string> found = FileSwitchWords();
    // The table must know the ones the server most needs to keep out.
    for (const char *word : {"-i", "-o", "-o0", "-os", "-Xo", "--report", "-r", "-y"})
      Check(found.count(word) == 1);
    return found;
  }();
  return words;
}

// The switches the mapper writes and how many value words follow each.
const std::map<std::string, int> &MapperSwitches() {
  static const std::map<std::string, int> arity = {
      {"--json", 0}, {"-a", 0},      {"-qa", 7},     {"-zi", 2},  {"--place", 1}, {"--at", 1},
      {"-X", 0},     {"-Xw", 1},     {"--theme", 1}, {"-Xo", 1},  {"-d", 0},      {"-dm", 0},
      {"-dy", 0},    {"-t", 2},      {"-tp", 2},     {"-tr", 2},  {"-ty", 1},     {"-tpy", 1},
      {"--exact", 0}, {"-E", 0},     {"--places", 1}, {"-I", 1}};
  return arity;
}

// A number the mapper wrote: an optional minus, then digits, points and
// colons ("-2.00", "12:30:00", "0N00" of the ephemeris' place).
bool IsMapperNumber(const std::string &word) {
  if (word == "0E00" || word == "0N00") return true;
  size_t i = !word.empty() && word[0] == '-' ? 1 : 0;
  if (i >= word.size() || word[i] < '0' || word[i] > '9') return false;
  for (; i < word.size(); ++i)
    if ((word[i] < '0' || word[i] > '9') && word[i] != '.' && word[i] != ':') return false;
  return true;
}

void CheckMoment(const std::string &text) {
  ChartMoment moment;
  if (!ParseIsoMoment(text, moment)) return;
  using namespace date;
  Check(year_month_day(year(moment.year), month(static_cast<unsigned>(moment.month)),
                       day(static_cast<unsigned>(moment.day)))
            .ok());
  Check(moment.year >= 1 && moment.year <= 9999);
  Check(moment.hour >= 0 && moment.hour <= 23 && moment.minute >= 0 && moment.minute <= 59);
  Check(moment.second >= 0.0 && moment.second < 60.0);
  Check(moment.offsetMinutesEast >= -(18 * 60 + 59) && moment.offsetMinutesEast <= 18 * 60 + 59);
  Check(moment.hasOffset || moment.offsetMinutesEast == 0);
}

void CheckWords(const PassRequest &pass, const QueryParameters &query) {
  const auto &arity = MapperSwitches();
  const auto &files = FileSwitches();
  const std::vector<std::string> &words = pass.words;
  Check(!words.empty());
  for (size_t i = 0; i < words.size();) {
    const std::string &word = words[i];
    auto found = arity.find(word);
    Check(found != arity.end());
    Check(files.count(word) == 0 || word == "-Xo");
    Check(word[0] != '@' && word[0] != '>');
    Check(i + found->second < words.size());
    for (int k = 1; k <= found->second; ++k) {
      const std::string &value = words[i + k];
      if (word == "-Xo") {
        Check(value == kOutputFileWord && !pass.pictureExtension.empty());
      } else if (word == "-zi") {
        // The chart's name and an empty place, both values of -zi.
        Check(k == 1 ? query.count("name") && value == query.at("name") : value.empty());
      } else if (word == "--place") {
        Check(query.count("place") && value == query.at("place") && value[0] != '-');
      } else if (word == "--at") {
        Check(query.count("at") && value == query.at("at"));
      } else if (word == "--places") {
        Check(query.count("q") && value == query.at("q") && value[0] != '-');
      } else if (word == "--theme") {
        Check(value == "light" || value == "dark" || value == "contrast");
      } else if (word == "-qa" && k == 5 && !IsMapperNumber(value)) {
        // The zone: hours west, or the zone name the request gave.
        Check(query.count("tz") && value == query.at("tz") && value[0] != '-' && value[0] != '@');
      } else {
        Check(IsMapperNumber(value));
      }
    }
    i += 1 + found->second;
  }
  if (words.back() == kOutputFileWord) Check(!pass.pictureExtension.empty());
  if (!pass.pictureExtension.empty())
    Check(words.size() >= 2 && words[words.size() - 2] == "-Xo" && words.back() == kOutputFileWord);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string target(reinterpret_cast<const char *>(data), size);
  // The request line's target, split and decoded as the HTTP library does
  // for the request's path and parameters.
  size_t mark = target.find('?');
  std::string path = httplib::detail::decode_url(target.substr(0, mark), false);
  httplib::Params decoded;
  if (mark != std::string::npos && mark + 1 < target.size())
    httplib::detail::parse_query_text(target.substr(mark + 1), decoded);

  QueryParameters query;
  std::string reason;
  if (!SingleValues(decoded, query, reason)) {
    Check(!reason.empty());
    return 0;
  }
  Check(query.size() == decoded.size());
  for (const auto &parameter : query) CheckMoment(parameter.second);

  PassRequest pass = MapApiRequest(path, query);
  if (pass.status != 200) {
    Check(pass.status >= 400 && pass.status <= 499 && !pass.reason.empty());
    Check(pass.words.empty());
    return 0;
  }
  Check(pass.reason.empty());
  CheckWords(pass, query);
  return 0;
}
