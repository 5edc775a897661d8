/*
 * Keeps the bottom bar, the page slider and the level label in step, and starts the game from the
 * play button. With a slider, a tab press only moves the page and the highlight follows through
 * onPageChanged, so a page changed on the slider and a press end in the same SelectButton. Without
 * one, the press highlights the tab directly.
 */
#include "game/ui/MainMenuUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/PageSlider.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelSequencer.h"
#include "game/ui/BottomBarButton.h"
#include "game/ui/UIManager.h"

void MainMenuUI::Awake() {
    if (playButton != nullptr) {
        listeners.emplace_back(playButton, playButton->onClick.AddListener([this] { PlayButtonPressed(); }));
    }
    for (size_t page = 0; page < tabButtons.size(); ++page) {
        if (engine::Button* tab = tabButtons[page]) {
            // The page is captured by value, so each tab keeps its own index after the loop has
            // moved on.
            listeners.emplace_back(tab, tab->onClick.AddListener([this, page] {
                if (pageSlider != nullptr) {
                    pageSlider->SetPage(static_cast<int>(page));
                } else {
                    SelectButton(static_cast<int>(page));
                }
            }));
        }
    }
    if (pageSlider != nullptr) {
        pageSlider->onPageChanged = [this](int, int to) { SelectButton(to); };
    }
}

void MainMenuUI::OnDestroy() {
    // Each id is stored with its button, because RemoveListener has to be called on the button
    // that issued it.
    for (auto& [button, id] : listeners) {
        button->onClick.RemoveListener(id);
    }
    if (pageSlider != nullptr) {
        // The callback captures this menu, so it must not outlive it on the slider.
        pageSlider->onPageChanged = nullptr;
    }
}

void MainMenuUI::OnEnable() {
    if (pageSlider != nullptr) {
        pageSlider->SetPage(kHomePage, false);
    }
    // Called directly as well, so the home tab is highlighted without a slider or when the slider
    // reports no change.
    SelectButton(kHomePage);
    SetLevelText();
}

void MainMenuUI::SetLevelText() {
    if (levelText != nullptr) {
        // A saved 0, or no save, reads "Level 1". Widening before adding 1 keeps the largest int
        // from overflowing.
        levelText->SetText("Level " + std::to_string(static_cast<long long>(Save().GetInt("Level", 0)) + 1));
    }
}

void MainMenuUI::SelectButton(int k) {
    for (size_t i = 0; i < bottomBarButtons.size(); ++i) {
        if (bottomBarButtons[i] == nullptr) {
            continue;
        }
        // A k that matches no index leaves every tab unselected.
        if (static_cast<int>(i) == k) {
            bottomBarButtons[i]->Selected();
        } else {
            bottomBarButtons[i]->UnSelected();
        }
    }
}

void MainMenuUI::PlayButtonPressed() {
    if (UIManager* screens = UIManager::Instance()) {
        screens->GameStarted();
    }
    if (LevelSequencer* levels = LevelSequencer::Instance()) {
        levels->LoadNextLevel();
    }
}

engine::KeyValueStore& MainMenuUI::Save() {
    return store != nullptr ? *store : memoryStore;
}
