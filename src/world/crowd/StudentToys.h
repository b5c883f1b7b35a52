/*
 * Declares the props of the crowd's pastimes as cloneable objects, which share a link to their
 * player and differ in the asset that MouldKey names.
 */
#pragma once

#include "world/students/Student.h"

#include "framework/scene/Physical.h"

namespace Client::Physicals {
class Student;
}

namespace Client::Physicals::StudentActivities {

/// A prop a student plays with.
class StudentToy : public Tech::Vexel::Physical {
public:
    using Physical::Physical;
    // Weak, so a toy does not keep its student alive: lock it and check the result before use. It
    // is empty until PlayedBy is called.
    Engine::Weak<Student> PlayedByStudent;
    // A later call replaces the earlier student, so a toy knows one player at a time.
    virtual void PlayedBy(Student& student) { PlayedByStudent = Engine::Weak<Student>(&student); }
};

class Hackysack : public Tech::Vexel::CloneableWrapper<Hackysack, StudentToy> {
public:
    explicit Hackysack(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
};

class Yoyo : public Tech::Vexel::CloneableWrapper<Yoyo, StudentToy> {
public:
    explicit Yoyo(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
};

/// The carrier of a picnic's sounds: an empty object, loading nothing.
class PicnicSFX : public Tech::Vexel::CloneableWrapper<PicnicSFX, StudentToy> {
public:
    explicit PicnicSFX(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }
};

} // namespace Client::Physicals::StudentActivities
