#pragma once

#include <memory>
#include <string>

namespace engine {
class HttpClient;
class SettingsStore;
}  // namespace engine

namespace tumblorax {

// The page as the world board's client, on the page's own network (nothing waits for an
// answer): the day's ticket is taken as each ranked daily round starts, and the rounds waiting in
// the save are sent whenever some wait and no send runs, so a round goes as soon as it ended;
// a send that left rounds waiting (the board out of reach) is tried again a little later.
class PageWorldLink {
  public:
    static constexpr double kRetrySeconds = 20;
    // How often the save is looked at for waiting rounds.
    static constexpr double kLookSeconds = 1;

    PageWorldLink(engine::HttpClient& http, engine::SettingsStore& store, std::string board);
    // Binds the ticket for the daily rounds to the records manager.
    void BindDailyTickets();
    // Called every frame with the page's clock.
    void Tick(double nowSeconds);

  private:
    engine::HttpClient& http_;
    engine::SettingsStore& store_;
    std::string board_;
    std::shared_ptr<bool> sending_ = std::make_shared<bool>(false);
    double nextLook_ = 0;
};

}  // namespace tumblorax
