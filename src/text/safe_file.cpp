#include "text/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Temporary files not yet committed, removed should the program end first
// (an error in the middle of a pass ends it with status 1).
std::vector<std::string> pendingTemps;
bool cleanupRegistered = false;

void RemovePendingTemps() {
  for (const std::string &path : pendingTemps) unlink(path.c_str());
  pendingTemps.clear();
}

void Forget(const std::string &temp) {
  for (size_t i = 0; i < pendingTemps.size(); i++)
    if (pendingTemps[i] == temp) {
      pendingTemps.erase(pendingTemps.begin() + static_cast<long>(i));
      return;
    }
}

std::string Reason(int error) { return std::strerror(error ? error : EIO); }

// The directory part of a path ("." for a bare name) and the name part.
void SplitPath(const std::string &path, std::string *dir, std::string *name) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    *dir = ".";
    *name = path;
  } else {
    *dir = slash == 0 ? "/" : path.substr(0, slash);
    *name = path.substr(slash + 1);
  }
}

}  // namespace

bool OpenSafeFile(const char *path, bool binary, SafeFile *file, std::string *reason) {
  *file = SafeFile();
  const char *mode = binary ? "wb" : "w";
  if (!path || !*path) {
    *reason = Reason(ENOENT);
    return false;
  }
  std::string target = path;
  struct stat st;
  bool exists = lstat(path, &st) == 0;
  if (exists && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    exists = realpath(path, resolved) != nullptr && stat(resolved, &st) == 0;
    if (exists) target = resolved;
  }
  if (exists && S_ISDIR(st.st_mode)) {
    *reason = Reason(EISDIR);
    return false;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    // A device or a pipe: there is nothing to replace.
    file->stream = std::fopen(path, mode);
    if (!file->stream) {
      *reason = Reason(errno);
      return false;
    }
    file->target = path;
    return true;
  }
  // An existing file that may not be written is not replaced either.
  if (exists && access(target.c_str(), W_OK) != 0) {
    *reason = Reason(errno);
    return false;
  }

  std::string dir, name;
  SplitPath(target, &dir, &name);
  std::string temp = (dir == "/" ? std::string("/") : dir + "/") + "." + name + ".XXXXXX";
  std::vector<char> buffer(temp.begin(), temp.end());
  buffer.push_back(0);
  int fd = mkstemp(buffer.data());
  if (fd < 0) {
    *reason = Reason(errno);
    return false;
  }
  temp = buffer.data();
  // The permissions a newly created file would get, or the old file's.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, exists ? (st.st_mode & 07777) : (0666 & ~mask));
  file->stream = fdopen(fd, mode);
  if (!file->stream) {
    *reason = Reason(errno);
    close(fd);
    unlink(temp.c_str());
    return false;
  }
  if (!cleanupRegistered) {
    cleanupRegistered = true;
    std::atexit(RemovePendingTemps);
  }
  pendingTemps.push_back(temp);
  file->target = target;
  file->tempPath = temp;
  return true;
}

bool CommitSafeFile(SafeFile *file, std::string *reason) {
  if (!file->stream) {
    *reason = Reason(EBADF);
    return false;
  }
  bool ok = true;
  int error = 0;
  errno = 0;
  if (std::fflush(file->stream) != 0 || std::ferror(file->stream)) {
    ok = false;
    error = errno;
  }
  // The data on the disk before the name points at it. A device or a pipe
  // cannot be synced, which is no failure.
  if (ok && fsync(fileno(file->stream)) != 0 && errno != EINVAL && errno != EROFS &&
      errno != ENOTSUP) {
    ok = false;
    error = errno;
  }
  if (std::fclose(file->stream) != 0 && ok) {
    ok = false;
    error = errno;
  }
  file->stream = nullptr;
  if (!file->tempPath.empty()) {
    if (ok && std::rename(file->tempPath.c_str(), file->target.c_str()) != 0) {
      ok = false;
      error = errno;
    }
    if (!ok) unlink(file->tempPath.c_str());
    Forget(file->tempPath);
  }
  if (!ok) *reason = Reason(error);
  return ok;
}

void AbandonSafeFile(SafeFile *file) {
  if (file->stream) std::fclose(file->stream);
  file->stream = nullptr;
  if (!file->tempPath.empty()) {
    unlink(file->tempPath.c_str());
    Forget(file->tempPath);
  }
  file->tempPath.clear();
}
