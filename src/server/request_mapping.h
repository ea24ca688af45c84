// Turning the query of an HTTP request into the words of one chart pass: the
// parameters are checked and the switch words built here, so no text of a
// request is ever read as a switch, and no word names a file of the server's.
#pragma once

#include <map>
#include <string>
#include <vector>

// The parameters of a query, one value per name.
using QueryParameters = std::map<std::string, std::string>;

// The parameters as the HTTP library decodes them (a name may repeat) into
// one value per name; false, with the reason, when a name is given twice.
bool SingleValues(const std::multimap<std::string, std::string> &decoded, QueryParameters &query,
                  std::string &reason);

// What a request asks the program to do: the words of a pass, or the status
// and reason of a refusal.
struct PassRequest {
  int status = 200;            // 200, or the 4xx status of a refusal
  std::string reason;          // why the request was refused
  std::vector<std::string> words;  // the switch words after the program's name
  // The extension ("svg", "png") of the picture the pass draws into a file of
  // the worker's choosing, whose name stands in the words as kOutputFileWord;
  // empty when the answer is the pass's standard output.
  std::string pictureExtension;
  // The media type of the standard output when it is not JSON.
  std::string contentType = "application/json";
};

// The word that the worker replaces with the name of its picture file.
extern const char kOutputFileWord[];
// The words that the worker replaces with the names of the two chart files
// it keeps in its own temporary directory for a relationship chart.
extern const char kFirstChartFileWord[];
extern const char kSecondChartFileWord[];
// The word between passes run one after the other in the same directory:
// every pass before the last writes a file (its standard output dropped), and
// the last one's output is the answer.
extern const char kNextPassWord[];

// A moment and a place as the program's -qa switch reads them.
struct ChartMoment {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0;
  double second = 0.0;
  bool hasOffset = false;   // whether the text named its offset from UTC
  int offsetMinutesEast = 0;
};

// Reads an ISO-8601 date and time: YYYY-MM-DDTHH:MM[:SS[.fff]] with an
// optional Z or +HH:MM / -HH:MM (or +HHMM, +HH). Returns false for anything
// else, for a date that is not in the calendar or a time out of its range.
bool ParseIsoMoment(const std::string &text, ChartMoment &moment);

// The chart of one person: at, lon, lat (east and north positive, decimal
// degrees), or place; tz (a zone name) when at names no offset; name.
// prefix is "" for one chart or "1", "2" for the two of a relationship.
PassRequest ChartWords(const QueryParameters &query, const std::string &suffix);

// The requests of the API, by path ("/api/chart" and the others); a path
// that is none of them gives status 404.
PassRequest MapApiRequest(const std::string &path, const QueryParameters &query);
