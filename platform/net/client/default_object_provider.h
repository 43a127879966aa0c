#pragma once
// The object provider a runner uses when its object carries none: a fresh instance of the
// template per spawn, destroyed on release.
#include "platform/net/client/runner_interfaces.h"

namespace engine::net {

class DefaultObjectProvider final : public INetworkObjectProvider {
 public:
  AcquireResult AcquireTemplateInstance(NetworkRunner& runner, const AcquireContext& context,
                                        GameObject*& instance) override;
  void ReleaseInstance(NetworkRunner& runner, const ReleaseContext& context) override;
};

}  // namespace engine::net
