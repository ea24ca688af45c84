// A JSON writer that puts values straight into a text as they come, laid out
// as the JSON library lays out a document dumped with an indent of two
// blanks (its number forms and string escapes included), without building
// a tree of values first.
#pragma once

#include <string>

class JsonStream {
 public:
  // Appends to *out; depth is the nesting the first value stands at (its
  // indent is 2 x depth blanks, written by the caller for the first line).
  JsonStream(std::string *out, int depth) : out_(out), depth_(depth) {}

  // Opening and closing objects and arrays, at most 32 deep; an empty one
  // is "{}" or "[]".
  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  // The key of the next value in an object.
  void Key(const char *key);
  // The values: in an array each starts a new element.
  void String(const char *s);
  void String(const std::string &s) { String(s.c_str()); }
  void Int(long long n);
  void Double(double x);  // "null" when not finite
  void Bool(bool b);
  void Null();

 private:
  void Open(char bracket);
  void Close(char bracket);
  void Element();  // the separator and indent of an array element
  void Indent();

  static constexpr int kMaxLevels = 32;
  std::string *out_;
  int depth_;
  // Per open object or array: whether nothing is in it yet, and whether it
  // is an array.
  int levels_ = 0;
  bool empty_[kMaxLevels] = {}, array_[kMaxLevels] = {};
};

// The text of a string value as the JSON library writes it: quoted, with
// its escapes, bytes that are no UTF-8 as U+FFFD.
void AppendJsonString(std::string *out, const char *s);
// The text of a number of double precision, shortest to read back the same.
void AppendJsonDouble(std::string *out, double x);
