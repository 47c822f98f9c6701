/*
 * Whole-file reads and writes over POSIX descriptors, with each outcome returned as a FileResult.
 * Text calls forward to the byte versions, so size caps and write ordering live in one place.
 * Error paths copy errno before closing the descriptor, since close may overwrite it. The only
 * shared state is an atomic counter that keeps temporary names apart between threads.
 */
#include "engine/io/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

FileResult Fail(const std::filesystem::path& path, const std::string& what, int err) {
  FileResult r;
  r.notFound = err == ENOENT;
  r.error = what + " '" + path.string() + "': " + std::strerror(err);
  return r;
}

FileResult Ok() {
  FileResult r;
  r.ok = true;
  return r;
}

// write may take fewer bytes than asked, so this loops: if 4096 of 10000 bytes go out, the next
// call starts at data + 4096 with 5904 left. err is set only on failure.
bool WriteAll(int fd, const uint8_t* data, size_t size, int& err) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      // A signal arrived before anything was written; the same range is tried again.
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    // Without this, a write that makes no progress would loop forever.
    if (n == 0) {
      err = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool SyncFolder(const std::filesystem::path& dir, int& err) {
  // A bare file name has an empty parent path, which means the current folder.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  if (!ok) err = errno;
  ::close(fd);
  return ok;
}

}  // namespace

// `out` is emptied first, and each failure path leaves it empty. The type and size come from the
// open descriptor, not the path, so they describe the very file being read.
FileResult FileIO::ReadBytes(const std::filesystem::path& path, std::vector<uint8_t>& out, size_t maxBytes) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(path, "cannot open", errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    return Fail(path, "cannot inspect", err);
  }
  // Opening a folder read-only succeeds, so it has to be turned away here.
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    FileResult r;
    r.error = "not a regular file '" + path.string() + "'";
    return r;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    FileResult r;
    r.error = "file '" + path.string() + "' is " + std::to_string(st.st_size) + " bytes, over the " +
              std::to_string(maxBytes) + "-byte cap";
    return r;
  }
  // Read until end of file rather than trusting the size: the file may change under us.
  out.resize(static_cast<size_t>(st.st_size));
  // With a cap of 100 and a 100-byte file, the full buffer grows to 101 and the next read returns
  // 0, so the file is accepted. If a byte does arrive, used becomes 101 and the file is refused.
  // The SIZE_MAX case avoids wrapping to 0.
  const size_t limit = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;  // one over: detects growth
  size_t used = 0;
  while (true) {
    // A full buffer does not prove end of file; only a read of 0 bytes does. The 4096 minimum lets
    // a file reported as 0 bytes grow too.
    if (used == out.size()) {
      if (out.size() >= limit) break;
      out.resize(std::min(limit, std::max<size_t>(out.size() * 2, 4096)));
    }
    ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      out.clear();
      return Fail(path, "cannot read", err);
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  ::close(fd);
  if (used > maxBytes) {
    out.clear();
    FileResult r;
    r.error = "file '" + path.string() + "' grew over the " + std::to_string(maxBytes) + "-byte cap while read";
    return r;
  }
  out.resize(used);
  return Ok();
}

// On failure `bytes` is empty, so `out` loses its old text as well. Bytes are copied without any
// encoding check.
FileResult FileIO::ReadText(const std::filesystem::path& path, std::string& out, size_t maxBytes) {
  std::vector<uint8_t> bytes;
  FileResult r = ReadBytes(path, bytes, maxBytes);
  out.assign(bytes.begin(), bytes.end());
  return r;
}

FileResult FileIO::WriteAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path dir = path.parent_path();
  // Same folder as the target, because rename cannot cross file systems. The process id and
  // counter separate concurrent writers, giving names like ".a.json.tmp-812-0".
  std::filesystem::path temp = dir / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                      std::to_string(counter.fetch_add(1)));
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(path, "cannot create a temporary file for", errno);
  int err = 0;
  bool ok = WriteAll(fd, bytes.data(), bytes.size(), err);
  // The data must be on disk before the rename, or a crash could leave the new name pointing at
  // incomplete contents.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    err = errno;
  }
  // close can report a late write error; an earlier error is kept in preference to it.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Fail(path, "cannot write", err);
  }
  // The rename is only durable once the folder entry is on disk.
  if (!SyncFolder(dir, err)) return Fail(dir, "wrote the file but cannot sync its folder", err);
  return Ok();
}

FileResult FileIO::WriteAtomic(const std::filesystem::path& path, std::string_view text) {
  return WriteAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// stat follows symbolic links, so a link to a regular file counts; a folder or any stat error
// gives false.
bool FileIO::Exists(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileResult FileIO::Delete(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Fail(path, "cannot delete", errno);
  return Ok();
}

FileResult FileIO::CreateFolders(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    FileResult r;
    r.notFound = ec == std::errc::no_such_file_or_directory;
    r.error = "cannot create folder '" + dir.string() + "': " + ec.message();
    return r;
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    FileResult r;
    r.error = "'" + dir.string() + "' is not a folder";
    return r;
  }
  return Ok();
}

}  // namespace engine
