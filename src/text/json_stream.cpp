// The streaming JSON writer. Numbers and strings go through the JSON
// library's own formatting where they need it (doubles, strings with
// escapes or bytes beyond ASCII), so that the text is the one its dump
// gives.
#include "text/json_stream.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

void AppendJsonString(std::string *out, const char *s) {
  // Plain printable ASCII needs no escape.
  const char *p = s;
  while (*p >= 0x20 && *p < 0x7f && *p != '"' && *p != '\\') p++;
  if (*p == '\0') {
    out->push_back('"');
    out->append(s, static_cast<size_t>(p - s));
    out->push_back('"');
    return;
  }
  out->append(nlohmann::ordered_json(std::string(s))
                  .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void AppendJsonDouble(std::string *out, double x) {
  if (!std::isfinite(x)) {
    out->append("null");
    return;
  }
  char text[64];
  char *end = nlohmann::detail::to_chars(text, text + sizeof text, x);
  out->append(text, static_cast<size_t>(end - text));
}

void JsonStream::Indent() {
  out_->push_back('\n');
  out_->append(static_cast<size_t>(2 * depth_), ' ');
}

void JsonStream::Element() {
  if (levels_ == 0 || !array_[levels_ - 1]) return;
  if (!empty_[levels_ - 1]) out_->push_back(',');
  empty_[levels_ - 1] = false;
  Indent();
}

void JsonStream::Key(const char *key) {
  if (!empty_[levels_ - 1]) out_->push_back(',');
  empty_[levels_ - 1] = false;
  Indent();
  AppendJsonString(out_, key);
  out_->append(": ");
}

void JsonStream::Open(char bracket) {
  Element();
  out_->push_back(bracket);
  depth_++;
  empty_[levels_] = true;
  array_[levels_] = bracket == '[';
  levels_++;
}

void JsonStream::Close(char bracket) {
  depth_--;
  levels_--;
  if (!empty_[levels_]) Indent();
  out_->push_back(bracket);
}

void JsonStream::String(const char *s) {
  Element();
  AppendJsonString(out_, s);
}

void JsonStream::Int(long long n) {
  Element();
  char text[32];
  int len = std::snprintf(text, sizeof text, "%lld", n);
  out_->append(text, static_cast<size_t>(len));
}

void JsonStream::Double(double x) {
  Element();
  AppendJsonDouble(out_, x);
}

void JsonStream::Bool(bool b) {
  Element();
  out_->append(b ? "true" : "false");
}

void JsonStream::Null() {
  Element();
  out_->append("null");
}
