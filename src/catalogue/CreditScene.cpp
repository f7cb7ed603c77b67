#include "catalogue/CreditScene.h"

#include "app/BaseScene.h"
#include "catalogue/LeaveScreen.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScrollList.h"
#include "terrace/WidgetUtils.h"

using engine::Node;

engine::Scene* CreditScene::createScene() { return engine::Scene::createWith(create()); }

CreditScene* CreditScene::create() { return engine::initialized(new CreditScene()); }

bool CreditScene::init() {
    if (!Layer::init()) return false;
    setName("CreditScene");
    return true;
}

void CreditScene::onEnter() {
    Layer::onEnter();
    Node* scene = BaseScene::addSceneBackground(this, "credit.csb");
    if (!scene) return;
    Node* back = scene->getChildByName("Button_back");
    WidgetUtils::setTouchable(back, true);
    WidgetUtils::bind(back, [this](Node* sender, engine::TouchEventType type) { onTouchBackButton(sender, type); });
    // The paragraphs of "credit_text" stand one under the other at the heights their labels were
    // laid out to, so a paragraph that wraps pushes the next one down and keeps its own indent;
    // the list scrolls over them all, from the first line.
    if (auto* list = dynamic_cast<engine::ScrollList*>(scene->getChildByName("credit_list"))) {
        if (Node* text = list->getChildByName("credit_text")) {
            float height = 0;
            for (Node* paragraph : text->getChildren()) {
                paragraph->setAnchorPoint(engine::Vec2(0, 1));
                paragraph->setPosition(paragraph->getPositionX(), -height);
                height += paragraph->getContentSize().height;
            }
            text->setContentSize(engine::Size(list->getContentSize().width, height));
            for (Node* paragraph : text->getChildren()) paragraph->setPositionY(paragraph->getPositionY() + height);
            list->setInnerContainerSize(text->getContentSize());
            text->setAnchorPoint(engine::Vec2(0, 1));
            text->setPosition(0, list->getInnerContainerSize().height);
        }
        list->jumpToTop();
    }
}

void CreditScene::onTouchBackButton(Node* sender, engine::TouchEventType type) {
    if (type == engine::TouchEventType::ended) catalogue::leaveScreenFor(EnumList::kSceneSetting);
}
