#pragma once

#include <QStringList>
#include <memory>

#include "ui/shared_state.h"

class TestWorld;

// The windows' contract without the main window, so that a test builds one window alone: the
// test world's catalogue made ready as the start-up makes it, a reading connection on demand, and
// a record of the services the window called.
class FakeState : public SharedState {
  public:
    explicit FakeState(TestWorld& world);
    ~FakeState() override;

    Database& cntData() override;
    Database& ReadingConnection() override;
    void RefillTypeFilter() override;
    void ReopenCatalogue(const QString& path, const std::function<void()>& whileClosed) override;

    // The services called, in order: "RefillTypeFilter", "ReopenCatalogue <path>".
    QStringList FCalls;

  private:
    std::unique_ptr<Database> FConnection;
    std::unique_ptr<Database> FReader;
};
