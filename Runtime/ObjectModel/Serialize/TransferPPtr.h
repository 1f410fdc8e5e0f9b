#pragma once

// Transfers one object reference (an instance ID) through any transfer visitor.
template <class TransferFunction>
void TransferPPtr(int& instanceID, TransferFunction& transfer)
{
    transfer.TransferPPtrInstanceID(instanceID);
}
