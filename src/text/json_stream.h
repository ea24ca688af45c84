// A JSON writer that puts values straight into a text as they come, laid out
// as the JSON library lays out a document dumped with an indent of two
// blanks (its number forms and string escapes included), without building
// a tree of values first.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

class JsonStream {
 public:
  // Appends to *out; depth is the nesting the first value stands at (its
  // indent is 2 x depth blanks, written by the caller for the first line).
  // The text gathers in a buffer of the stream's own and reaches *out when
  // the outermost object or array is closed, at Flush, or when the stream
  // goes.
  JsonStream(std::string *out, int depth) : out_(out), depth_(depth) {}
  ~JsonStream() { Flush(); }
  JsonStream(const JsonStream &) = delete;
  JsonStream &operator=(const JsonStream &) = delete;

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
  // Appends what is buffered to the text.
  void Flush();

 private:
  void Open(char bracket);
  void Close(char bracket);
  void Element();  // the separator and indent of an array element
  void Indent();
  void Quoted(const char *s);
  // Room for n more bytes in the buffer (n at most kBufferBytes), which is
  // emptied into the text first where it has less.
  char *Room(size_t n) {
    if (kBufferBytes - used_ < n) Flush();
    return buffer_ + used_;
  }
  void Put(const char *s, size_t n) {
    if (n > kBufferBytes) {
      Flush();
      out_->append(s, n);
      return;
    }
    std::memcpy(Room(n), s, n);
    used_ += n;
  }
  void Put(char c) { *Room(1) = c, used_++; }

  static constexpr int kMaxLevels = 32;
  static constexpr size_t kBufferBytes = 4096;
  std::string *out_;
  int depth_;
  // Per open object or array: whether nothing is in it yet, and whether it
  // is an array.
  int levels_ = 0;
  bool empty_[kMaxLevels] = {}, array_[kMaxLevels] = {};
  size_t used_ = 0;
  char buffer_[kBufferBytes];
};

// The text of a string value as the JSON library writes it: quoted, with
// its escapes, bytes that are no UTF-8 as U+FFFD.
void AppendJsonString(std::string *out, const char *s);
// The text of a number of double precision, shortest to read back the same.
void AppendJsonDouble(std::string *out, double x);
// The same into text, which has room for at least 32 bytes; gives the end.
char *JsonDoubleText(char *text, double x);
// The decimal digits of n (with its sign) into text, which has room for at
// least 20 bytes; gives the end.
char *JsonIntText(char *text, long long n);
