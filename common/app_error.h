#pragma once

#include <QString>
#include <stdexcept>

// The one failure type: it carries the text the user will read.
class AppError : public std::runtime_error {
  public:
    // The common causes that trying again at once will not cure.
    enum class Cause { Other, InUse, ReadOnly, DiskFull, Damaged };

    explicit AppError(const QString& message, Cause cause = Cause::Other)
        : std::runtime_error(message.toStdString()), FMessage(message), FCause(cause) {}
    const QString& Message() const { return FMessage; }
    Cause Why() const { return FCause; }
    bool Lasting() const { return FCause != Cause::Other; }

  private:
    QString FMessage;
    Cause FCause;
};
