/*
 * Serves canned HTTP answers from one background thread built around poll(). The constructor binds
 * a loopback port, opens a wake pipe and then starts serve(), which accepts clients, collects each
 * request up to its blank line, looks up the route and sends the rendered reply. The test thread
 * and the server thread share the routes and the request log under mutex_, while the list of
 * connections belongs to serve() alone. The destructor writes to the pipe to end the loop and
 * joins the thread before it closes the descriptors.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace bmtest {
namespace {

// One accepted client. An fd of -1 marks an entry as finished, and serve() erases it at the end of
// the round.
struct Connection {
  int fd = -1;
  std::string received;
  bool held = false;  // answered (or never to be answered); only waiting for the client to leave
};

const char* reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// Writes everything unless the peer went away. MSG_NOSIGNAL: a client that gave up must not kill
// the test process with SIGPIPE.
void sendAll(int fd, std::string_view data) {
  // send() may take only part of the data, so the rest is offered again until nothing is left.
  while (!data.empty()) {
    const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string render(const LocalHttpServer::Reply& reply) {
  std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) +
                    "\r\nConnection: close\r\n";
  // A contentLength of 100 with a 5-byte body announces 100 and sends 5. With sendLength false the
  // header is left out and contentLength is ignored.
  if (reply.sendLength) {
    out += "Content-Length: " + std::to_string(reply.contentLength.value_or(reply.body.size())) +
           "\r\n";
  }
  for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
  out += "\r\n";
  out += reply.body;
  return out;
}

// Resets the caller's variable, so a second call on the same descriptor does nothing.
void closeQuietly(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) throw std::runtime_error("LocalHttpServer: socket() failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname() then writes the chosen one back into
  // address.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listenFd_, 64) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    closeQuietly(listenFd_);
    throw std::runtime_error(std::string("LocalHttpServer: cannot listen: ") +
                             std::strerror(errno));
  }
  port_ = ntohs(address.sin_port);
  int wake[2];
  if (::pipe2(wake, O_CLOEXEC) != 0) {
    // The destructor does not run when a constructor throws, so the listening socket is closed by
    // hand.
    closeQuietly(listenFd_);
    throw std::runtime_error("LocalHttpServer: pipe2() failed");
  }
  wakeRead_ = wake[0];
  wakeWrite_ = wake[1];
  // Started last, because serve() uses wakeRead_ and listenFd_ from its first round.
  thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  const char stop = 'x';
  while (::write(wakeWrite_, &stop, 1) < 0 && errno == EINTR) {
  }
  // The thread still polls these descriptors until it returns, so joining must come before closing
  // them.
  thread_.join();
  closeQuietly(wakeRead_);
  closeQuietly(wakeWrite_);
  closeQuietly(listenFd_);
}

std::string LocalHttpServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LocalHttpServer::route(std::string target, Reply reply) {
  std::lock_guard lock(mutex_);
  routes_.insert_or_assign(std::move(target), std::move(reply));
}

std::vector<std::string> LocalHttpServer::requestedTargets() const {
  std::lock_guard lock(mutex_);
  return targets_;
}

std::string LocalHttpServer::lastRequestHead() const {
  std::lock_guard lock(mutex_);
  return lastHead_;
}

// Returns a copy, so the lock is free again before anything is sent and route() can replace the
// entry meanwhile.
LocalHttpServer::Reply LocalHttpServer::replyFor(const std::string& target) const {
  std::lock_guard lock(mutex_);
  if (auto it = routes_.find(target); it != routes_.end()) return it->second;
  Reply missing;
  missing.status = 404;
  missing.body = "no route";
  return missing;
}

void LocalHttpServer::serve() {
  std::vector<Connection> connections;
  std::vector<pollfd> watched;
  while (true) {
    watched.clear();
    // The order is fixed: slot 0 is the pipe, slot 1 the listener, and slot i belongs to
    // connections[i - 2].
    watched.push_back({wakeRead_, POLLIN, 0});
    watched.push_back({listenFd_, POLLIN, 0});
    for (const auto& c : connections) watched.push_back({c.fd, POLLIN, 0});
    if (::poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (watched[0].revents != 0) break;
    if ((watched[1].revents & POLLIN) != 0) {
      const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) {
        connections.push_back({fd, {}, false});
        // Counted on accept, so a client that connects and sends nothing is included.
        ++connections_;
      }
    }
    // Only the connections that were watched this round; one accepted just now waits for the next.
    for (std::size_t i = 2; i < watched.size(); ++i) {
      if (watched[i].revents == 0) continue;
      Connection& c = connections[i - 2];
      char buffer[4096];
      const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
      if (n <= 0) {
        closeQuietly(c.fd);  // the client left (or broke); forget it
        continue;
      }
      // Bytes from a held client are read and dropped; the read is still needed to notice when it
      // leaves.
      if (c.held) continue;
      c.received.append(buffer, static_cast<std::size_t>(n));
      // A head may arrive in several pieces, so the search covers everything received so far.
      const std::size_t end = c.received.find("\r\n\r\n");
      if (end == std::string::npos) continue;

      const std::string head = c.received.substr(0, end);
      // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
      // from index 4.
      const std::size_t firstSpace = head.find(' ');
      const std::size_t secondSpace = head.find(' ', firstSpace + 1);
      std::string target = firstSpace == std::string::npos
                               ? std::string()
                               : head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
      {
        // Logged before the reply goes out, so a client that has its answer is already in the log.
        // The block ends the lock before replyFor() takes the same mutex, which cannot be locked
        // twice by one thread.
        std::lock_guard lock(mutex_);
        targets_.push_back(target);
        lastHead_ = head;
      }
      const Reply reply = replyFor(target);
      if (reply.answer) sendAll(c.fd, render(reply));
      if (!reply.answer || reply.holdOpen) {
        c.held = true;
      } else {
        ::shutdown(c.fd, SHUT_WR);
        closeQuietly(c.fd);
      }
    }
    // Erasing waits until the loop is over, since removing an entry earlier would shift the
    // indices that pair it with watched.
    connections.erase(std::remove_if(connections.begin(), connections.end(),
                                     [](const Connection& c) { return c.fd < 0; }),
                      connections.end());
  }
  for (auto& c : connections) closeQuietly(c.fd);
}

}  // namespace bmtest
