#pragma once
// Lets a widget switch a scene object on or off: bind a button to SetActive on
// the object that carries this (a panel's close button, for one).

#include "engine/core/Component.h"

namespace core {

class ActiveSwitch : public engine::Component {
public:
    void SetActive(bool on) { GetSceneObject().SetActive(on); }
};

}  // namespace core
