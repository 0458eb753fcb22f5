#include "shell/InstanciaUnica.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

InstanciaUnica::InstanciaUnica(QString archivo) : archivo_(std::move(archivo)) {}

InstanciaUnica::~InstanciaUnica() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock; the file stays for the next start
}

bool InstanciaUnica::Toma() {
  if (fd_ >= 0) return true;
  const QByteArray ruta = QFile::encodeName(archivo_);
  const int fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;  // no lock file possible: do not keep the user out
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] ssize_t n = ::write(fd_, pid.constData(), size_t(pid.size()));
  }
  return true;
}

QString InstanciaUnica::ArchivoPorDefecto() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  QDir().mkpath(dir);
  return dir + QStringLiteral("/41vxa3.lock");
}
