#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

// A Unix domain socket bound at a path: an entry that exists and is no folder,
// yet open() refuses it, also for root. Tests use it as the file that passes
// the existence test but cannot be opened. Closed and removed when the object
// goes.
class SocketFile {
  public:
    explicit SocketFile(const std::string& path) : path_(path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path)
            throw std::runtime_error("socket path too long");
        path.copy(address.sun_path, path.size());
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (socket_ < 0 ||
            ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot bind a socket at " + path);
    }
    ~SocketFile() {
        ::close(socket_);
        ::unlink(path_.c_str());
    }
    SocketFile(const SocketFile&) = delete;
    SocketFile& operator=(const SocketFile&) = delete;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    int socket_ = -1;
};
