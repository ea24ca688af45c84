/*
 * Carries requests and answers over a stream socket as bare fields in a fixed order: a number is
 * eight bytes in the host's byte order, a text is its length and then its bytes. No field is
 * tagged, so each reader must take the fields exactly as its writer sends them, and a change to
 * one side needs the same change to the other. After a false the position in the stream is
 * unknown, and WorkerPool::run closes the socket instead of using it again.
 */
#include "server/worker_protocol.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A message's parts are bounded, so a broken peer cannot make the reader
// allocate without end.
constexpr uint64_t kMaxPartBytes = 256u << 20;
constexpr uint32_t kMaxWords = 4096;

bool WriteAll(int fd, const void *data, size_t size) {
  const char *bytes = static_cast<const char *>(data);
  while (size > 0) {
    // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE. A short send goes on
    // from the first unsent byte.
    ssize_t n = send(fd, bytes, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, void *data, size_t size) {
  char *bytes = static_cast<char *>(data);
  while (size > 0) {
    ssize_t n = read(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    // Zero means the peer closed the stream, so a message cut short fails just as an error does.
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool WriteNumber(int fd, uint64_t value) { return WriteAll(fd, &value, sizeof value); }
bool ReadNumber(int fd, uint64_t &value) { return ReadAll(fd, &value, sizeof value); }

bool WriteText(int fd, const std::string &text) {
  return WriteNumber(fd, text.size()) && WriteAll(fd, text.data(), text.size());
}

bool ReadText(int fd, std::string &text) {
  uint64_t size = 0;
  if (!ReadNumber(fd, size) || size > kMaxPartBytes) return false;
  text.resize(size);
  return size == 0 || ReadAll(fd, &text[0], size);
}

}  // namespace

bool WriteRequest(int fd, const WorkerRequest &request) {
  if (!WriteNumber(fd, request.words.size())) return false;
  for (const std::string &word : request.words)
    if (!WriteText(fd, word)) return false;
  return WriteText(fd, request.pictureExtension) && WriteNumber(fd, request.timeLimitMs);
}

bool ReadRequest(int fd, WorkerRequest &request) {
  uint64_t count = 0;
  if (!ReadNumber(fd, count) || count > kMaxWords) return false;
  request.words.assign(count, std::string());
  for (std::string &word : request.words)
    if (!ReadText(fd, word)) return false;
  uint64_t limit = 0;
  if (!ReadText(fd, request.pictureExtension) || !ReadNumber(fd, limit)) return false;
  request.timeLimitMs = static_cast<uint32_t>(limit);
  return true;
}

bool WriteAnswer(int fd, const WorkerAnswer &answer) {
  // The detail passes through uint32_t so that a negative one is not sign-extended to 64 bits: -1
  // travels as 4294967295, and ReadAnswer casts it back to -1.
  return WriteNumber(fd, static_cast<uint64_t>(answer.end)) &&
         WriteNumber(fd, static_cast<uint64_t>(static_cast<uint32_t>(answer.detail))) &&
         WriteText(fd, answer.output) && WriteText(fd, answer.errors);
}

bool ReadAnswer(int fd, WorkerAnswer &answer) {
  uint64_t end = 0, detail = 0;
  // 5 is kNotStarted, the highest PassEnd; a value added to the enum needs this bound raised, or
  // its answers are rejected.
  if (!ReadNumber(fd, end) || !ReadNumber(fd, detail) || end > 5) return false;
  answer.end = static_cast<PassEnd>(end);
  answer.detail = static_cast<int32_t>(static_cast<uint32_t>(detail));
  return ReadText(fd, answer.output) && ReadText(fd, answer.errors);
}
