// The kernel's copies: copy_file_range between regular files (which may
// share the blocks instead of copying them), sendfile to anything else a
// file can be spliced into (a pipe, widened for it, a device such as
// /dev/null, a socket).
// Where neither takes the bytes (a terminal, a stream of memory, an output
// opened for appending, an error of the output), the rest goes through
// out itself, so that stdio meets any error as it would have met it.
#include "text/file_range.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>

namespace {

// The largest piece handed to the kernel at once.
constexpr size_t kPieceBytes = size_t{1} << 30;
// The buffer of the copy through out.
constexpr size_t kBufferBytes = size_t{1} << 16;
// What a pipe is widened to: the most an unprivileged process may ask for
// unless the system says otherwise.
constexpr int kPipeBytes = 1 << 20;

// A pipe of the usual 64 KB passes the bytes sixteen pages at a time, its
// reader woken for each; one of a megabyte lets them through in far fewer
// turns. A pipe that cannot grow (a limit of the system or of the user)
// stays as it is; anything else is no pipe and is left alone.
void WidenPipe(int fd) {
  const int size = fcntl(fd, F_GETPIPE_SZ);
  if (size > 0 && size < kPipeBytes) fcntl(fd, F_SETPIPE_SZ, kPipeBytes);
}

// Copies by the kernel what it will of [*at, *at + *size) to outFd,
// advancing both; false at the end of the source.
bool KernelCopy(int fd, int outFd, off_t *at, size_t *size) {
  bool fileToFile = true;
  while (*size > 0) {
    const size_t piece = *size < kPieceBytes ? *size : kPieceBytes;
    ssize_t n;
    if (fileToFile) {
      loff_t from = *at;
      n = copy_file_range(fd, &from, outFd, nullptr, piece, 0);
      if (n < 0 && errno != EINTR) {
        // Not two regular files of a kind it copies between: sendfile.
        fileToFile = false;
        WidenPipe(outFd);
        continue;
      }
    } else {
      off_t from = *at;
      n = sendfile(outFd, fd, &from, piece);
      if (n < 0 && errno != EINTR) return true;  // the rest through out
    }
    if (n == 0) return false;
    if (n < 0) continue;
    *at += n;
    *size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileRange(FILE *out, int fd, off_t at, size_t size) {
  if (size == 0) return true;
  const int outFd = fileno(out);
  if (outFd >= 0 && std::fflush(out) == 0 && !KernelCopy(fd, outFd, &at, &size)) return false;
  std::string buffer(size < kBufferBytes ? size : kBufferBytes, '\0');
  while (size > 0) {
    const size_t piece = size < buffer.size() ? size : buffer.size();
    ssize_t n = pread(fd, &buffer[0], piece, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    std::fwrite(buffer.data(), 1, static_cast<size_t>(n), out);
    at += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}
