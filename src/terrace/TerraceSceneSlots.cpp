// Handlers of the creature and toy interactions, the rewards and sharing. The terrace declares
// them so that its derived screens and the popups can be wired to one place; what they do comes
// with the creature popup, the toy removal and the reward offers.

#include "terrace/TerraceScene.h"

using engine::Node;

void TerraceScene::triggerSuccess(const char* a, const char* b, const char* c) {}
void TerraceScene::triggerFailure(const char* a, const char* b) {}
void TerraceScene::conversion(const char* a, const char* b, const char* c) {}
void TerraceScene::conversionError(const char* message) {}
void TerraceScene::closeVideoLP() {}
void TerraceScene::failVideoLP() {}

void TerraceScene::tappedMovieButton(Node* sender, TouchEventType type) {}
void TerraceScene::onTouchTweetButton(Node* sender, TouchEventType type) {}
void TerraceScene::onTouchFacebookButton(Node* sender, TouchEventType type) {}
void TerraceScene::tapToy(Node* sender, TouchEventType type) {}
void TerraceScene::tapBlubby(Node* sender, TouchEventType type) {}
void TerraceScene::playWithBlubby(Node* sender, TouchEventType type) {}
void TerraceScene::onClosePopupPlayWithBlubby(Node* sender, TouchEventType type) {}
void TerraceScene::onTouchReviewButton(Node* sender, TouchEventType type) {}
void TerraceScene::launchReviewPage(Node* sender, TouchEventType type) {}
void TerraceScene::showMovie(Node* sender, TouchEventType type) {}
void TerraceScene::didMovie(Node* sender, TouchEventType type) {}
void TerraceScene::showMovieButton() {}
void TerraceScene::hideMovieButton() {}
void TerraceScene::updataMovieTime() {}
