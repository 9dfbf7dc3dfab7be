/*
 * Clones the hidden template under this object and sets the clone up as a brick, leaving its
 * column and movement to the caller.
 */
#include "game/board/BricksFactoryManager.h"

#include "engine/scene/scene.h"
#include "game/board/BoardGeometry.h"
#include "game/board/Brick.h"
#include "game/core/debug_manager.h"

Brick* BricksFactoryManager::CreateBrick(int array, int index, int value, int maxvalue) {
    if (m_brick == nullptr || m_brick->GetComponent<Brick>() == nullptr) {
        DebugManager::Instance()->LogError(
            "BricksFactoryManager.CreateBrick: no brick template with a Brick");
        return nullptr;
    }
    engine::SceneObject& copy = Owner().GetScene().Instantiate(*m_brick, &Owner());
    // Scale and position are set before the copy is shown, so it does not appear at the template's
    // place.
    copy.SetLocalScale({1, 1, 1});
    copy.SetLocalPosition(BoardGeometry::SpawnPosition(array));
    // The template itself stays hidden; its copies show.
    copy.SetActive(true);
    Brick* brick = copy.GetComponent<Brick>();
    brick->Init(array, index, value, maxvalue);
    return brick;
}
