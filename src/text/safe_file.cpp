#include "text/safe_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Links followed from one name before giving up, as the kernel does.
constexpr int kMaxLinks = 40;
// The characters the temporary name adds to the target's: "." before it and
// ".XXXXXX" after it.
constexpr size_t kTempNameExtra = 8;
// The signals that end the program while a file is being written, after
// which the temporary file is removed.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Temporary files not yet committed, removed should the program end first
// (an error in the middle of a pass ends it with status 1, a signal ends it
// at any moment). The list changes only while those signals are blocked,
// so that the handler always sees it whole.
std::vector<std::string> pendingTemps;
bool cleanupRegistered = false;
// The process that made the temporary files: a worker process forked from
// it leaves them to it.
pid_t tempOwner = 0;

void RemovePendingTemps() {
  if (getpid() != tempOwner) return;
  for (const std::string &path : pendingTemps) unlink(path.c_str());
  pendingTemps.clear();
}

// Runs on an ending signal: the handler was reset to the default by
// SA_RESETHAND, so the signal, raised again, ends the program as it would
// have without the handler.
void RemoveTempsAndEnd(int sig) {
  int saved = errno;
  if (getpid() == tempOwner)
    for (const std::string &path : pendingTemps) unlink(path.c_str());
  errno = saved;
  raise(sig);
}

// Blocks the ending signals for as long as it lives.
class EndingSignalsBlocked {
 public:
  EndingSignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kEndingSignals) sigaddset(&set, sig);
    sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~EndingSignalsBlocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
  EndingSignalsBlocked(const EndingSignalsBlocked &) = delete;
  EndingSignalsBlocked &operator=(const EndingSignalsBlocked &) = delete;

 private:
  sigset_t old_;
};

void RegisterCleanup() {
  if (cleanupRegistered) return;
  cleanupRegistered = true;
  tempOwner = getpid();
  std::atexit(RemovePendingTemps);
  for (int sig : kEndingSignals) {
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) != 0) continue;
    // A signal ignored (nohup) or handled by someone else stays so.
    if (old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO)) continue;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = RemoveTempsAndEnd;
    sigemptyset(&action.sa_mask);
    for (int other : kEndingSignals) sigaddset(&action.sa_mask, other);
    action.sa_flags = SA_RESETHAND;
    sigaction(sig, &action, nullptr);
  }
}

void Forget(const std::string &temp) {
  EndingSignalsBlocked blocked;
  for (size_t i = 0; i < pendingTemps.size(); i++)
    if (pendingTemps[i] == temp) {
      pendingTemps.erase(pendingTemps.begin() + static_cast<long>(i));
      return;
    }
}

std::string Reason(int error) { return std::strerror(error ? error : EIO); }

// The process's file mode creation mask, read from the kernel's account of
// the process where it can be: setting the mask and back, the other way to
// learn it, would give a file that another thread creates meanwhile the
// wrong permissions.
mode_t CreationMask() {
  if (FILE *status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status))
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask & 0777);
  }
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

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

// The directory of path as the system resolves it, or "" when it does not
// resolve.
std::string ResolvedDirectory(const std::string &path) {
  std::string dir, name;
  SplitPath(path, &dir, &name);
  char resolved[PATH_MAX];
  return realpath(dir.c_str(), resolved) ? std::string(resolved) : std::string();
}

// Whether the name lies in /proc, whose entries are views of processes
// (descriptors among them), not files to be replaced.
bool InProc(const std::string &resolvedDir) {
  return resolvedDir == "/proc" || resolvedDir.compare(0, 6, "/proc/") == 0;
}

// The number of this process's own descriptor that a name in resolvedDir
// stands for (/proc/self/fd/1, /dev/stdout), or -1.
int OwnDescriptor(const std::string &resolvedDir, const std::string &path) {
  std::string own = "/proc/" + std::to_string(getpid()) + "/";
  bool descriptors = resolvedDir.compare(0, own.size(), own) == 0 && resolvedDir.size() >= 3 &&
                     resolvedDir.compare(resolvedDir.size() - 3, 3, "/fd") == 0;
  if (!descriptors) return -1;
  std::string dir, name;
  SplitPath(path, &dir, &name);
  if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  return std::atoi(name.c_str());
}

// The stream on an open descriptor, or null (the descriptor closed) with
// errno set.
FILE *StreamOn(int fd, const char *mode) {
  if (fd < 0) return nullptr;
  FILE *stream = fdopen(fd, mode);
  if (!stream) {
    int error = errno;
    close(fd);
    errno = error;
  }
  return stream;
}

// A listening socket of the file system, connected to.
FILE *ConnectSocket(const char *path, const char *mode) {
  struct sockaddr_un address;
  std::memset(&address, 0, sizeof address);
  if (std::strlen(path) >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  if (connect(fd, reinterpret_cast<struct sockaddr *>(&address), sizeof address) != 0) {
    int error = errno;
    close(fd);
    errno = error;
    return nullptr;
  }
  return StreamOn(fd, mode);
}

// What a name stands for once every link in it is followed.
struct Target {
  std::string path;          // the name at the end of the links
  bool exists = false;       // whether something is there
  struct stat st;            // what it is, when it exists
  bool proc = false;         // a name in /proc: written in place
  std::string procDir;       // the resolved directory of a name in /proc
};

// Follows the links of path one at a time, so that a dangling link leads to
// the name it would create and a link into /proc is seen as one. False with
// errno set when a name on the way cannot be looked at.
bool FollowLinks(const std::string &path, Target *target) {
  std::string name = path;
  for (int hops = 0;; hops++) {
    std::string dir = ResolvedDirectory(name);
    if (InProc(dir)) {
      target->path = name;
      target->proc = true;
      target->procDir = dir;
      target->exists = stat(name.c_str(), &target->st) == 0;
      return true;
    }
    if (lstat(name.c_str(), &target->st) != 0) {
      if (errno != ENOENT) return false;
      target->path = name;
      target->exists = false;
      return true;
    }
    if (!S_ISLNK(target->st.st_mode)) {
      target->path = name;
      target->exists = true;
      return true;
    }
    if (hops >= kMaxLinks) {
      errno = ELOOP;
      return false;
    }
    std::vector<char> buffer(static_cast<size_t>(target->st.st_size > 0 ? target->st.st_size : 0) +
                             PATH_MAX);
    ssize_t length = readlink(name.c_str(), buffer.data(), buffer.size());
    if (length < 0) return false;
    std::string link(buffer.data(), static_cast<size_t>(length));
    if (link.empty()) {
      errno = ENOENT;
      return false;
    }
    if (link[0] != '/') {
      std::string linkDir, linkName;
      SplitPath(name, &linkDir, &linkName);
      link = (linkDir == "/" ? std::string("/") : linkDir + "/") + link;
    }
    name = link;
  }
}

// The file written in place: a device, a pipe, a socket, a descriptor, or a
// regular file whose directory does not let it be replaced (truncated
// first). Null with errno set when it does not open.
FILE *OpenInPlace(const Target &target, const char *mode) {
  if (target.proc) {
    // One of this process's descriptors is written where it stands, as a
    // shell redirection to it would be: appending stays appending.
    int own = OwnDescriptor(target.procDir, target.path);
    if (own >= 0) return StreamOn(fcntl(own, F_DUPFD_CLOEXEC, 0), mode);
  }
  if (target.exists && S_ISSOCK(target.st.st_mode) && !target.proc)
    return ConnectSocket(target.path.c_str(), mode);
  if (target.exists && S_ISREG(target.st.st_mode) && !target.proc)
    return StreamOn(open(target.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC), mode);
  return std::fopen(target.path.c_str(), mode);
}

bool OpenTargetInPlace(const Target &target, const char *mode, SafeFile *file,
                       std::string *reason) {
  file->stream = OpenInPlace(target, mode);
  if (!file->stream) {
    *reason = Reason(errno);
    return false;
  }
  file->target = target.path;
  return true;
}

}  // namespace

bool OpenSafeFile(const char *path, bool binary, SafeFile *file, std::string *reason) {
  *file = SafeFile();
  const char *mode = binary ? "wb" : "w";
  if (!path || !*path) {
    *reason = Reason(ENOENT);
    return false;
  }
  Target target;
  if (!FollowLinks(path, &target)) {
    *reason = Reason(errno);
    return false;
  }
  const struct stat &st = target.st;
  if (target.exists && S_ISDIR(st.st_mode)) {
    *reason = Reason(EISDIR);
    return false;
  }
  // A device, a pipe, a socket or a view of /proc: there is nothing to
  // replace.
  if (target.proc || (target.exists && !S_ISREG(st.st_mode)))
    return OpenTargetInPlace(target, mode, file, reason);
  // An existing file that may not be written is not replaced either.
  if (target.exists && access(target.path.c_str(), W_OK) != 0) {
    *reason = Reason(errno);
    return false;
  }

  std::string dir, name;
  SplitPath(target.path, &dir, &name);
  // The temporary name must fit where the target's does: a long name gives
  // up the end of its stem.
  long nameMax = pathconf(dir.c_str(), _PC_NAME_MAX);
  size_t room = nameMax > static_cast<long>(kTempNameExtra)
                    ? static_cast<size_t>(nameMax) - kTempNameExtra
                    : NAME_MAX - kTempNameExtra;
  std::string stem = name.size() > room ? name.substr(0, room) : name;
  std::string temp = (dir == "/" ? std::string("/") : dir + "/") + "." + stem + ".XXXXXX";
  std::vector<char> buffer(temp.begin(), temp.end());
  buffer.push_back(0);
  RegisterCleanup();
  int fd;
  {
    // Named in the list before a signal could leave it behind.
    EndingSignalsBlocked blocked;
    fd = mkstemp(buffer.data());
    if (fd >= 0) pendingTemps.push_back(buffer.data());
  }
  if (fd < 0) {
    int error = errno;
    // A directory that takes no new file may still hold a file that can be
    // written.
    if (target.exists && (error == EACCES || error == EPERM || error == EROFS)) {
      if (OpenTargetInPlace(target, mode, file, reason)) return true;
      return false;
    }
    *reason = Reason(error);
    return false;
  }
  temp = buffer.data();
  if (target.exists) {
    // The replacement keeps the old file's owner and group, and where it
    // cannot (another user's file), the old file is written in place.
    if ((st.st_uid != geteuid() || st.st_gid != getegid()) &&
        fchown(fd, st.st_uid, st.st_gid) != 0) {
      close(fd);
      unlink(temp.c_str());
      Forget(temp);
      return OpenTargetInPlace(target, mode, file, reason);
    }
    fchmod(fd, st.st_mode & 07777);
  } else {
    // The permissions a newly created file would get.
    fchmod(fd, 0666 & ~CreationMask());
  }
  file->stream = fdopen(fd, mode);
  if (!file->stream) {
    *reason = Reason(errno);
    close(fd);
    unlink(temp.c_str());
    Forget(temp);
    return false;
  }
  file->target = target.path;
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
