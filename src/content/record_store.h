// Records in the order they were added, at addresses that never move.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace pl {

// Like a deque for adding at the back, with records kept kChunk to a block: a deque gives a
// record larger than 512 bytes a block of its own, so that records read one after another lie
// scattered among everything allocated between them. Here they lie one after another, and a
// walk through a long story reads memory in order.
template <typename Record, std::size_t kChunk = 256>
class RecordStore {
  struct Chunk {
    alignas(Record) std::byte bytes[kChunk * sizeof(Record)];
    Record* At(std::size_t i) { return std::launder(reinterpret_cast<Record*>(bytes) + i); }
  };

 public:
  template <bool kConst>
  class Iterator {
    using Store = std::conditional_t<kConst, const RecordStore, RecordStore>;

   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Record;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<kConst, const Record*, Record*>;
    using reference = std::conditional_t<kConst, const Record&, Record&>;
    Iterator() = default;
    Iterator(Store* store, std::size_t i) : store_(store), i_(i) {}
    reference operator*() const { return (*store_)[i_]; }
    pointer operator->() const { return &(*store_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) { return Iterator(store_, i_++); }
    bool operator==(const Iterator& other) const { return i_ == other.i_; }

   private:
    Store* store_ = nullptr;
    std::size_t i_ = 0;
  };
  using value_type = Record;
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  RecordStore() = default;
  RecordStore(const RecordStore&) = delete;
  RecordStore& operator=(const RecordStore&) = delete;
  RecordStore(RecordStore&& other) noexcept
      : chunks_(std::move(other.chunks_)), size_(std::exchange(other.size_, 0)) {}
  RecordStore& operator=(RecordStore&& other) noexcept {
    if (this != &other) {
      clear();
      chunks_ = std::move(other.chunks_);
      size_ = std::exchange(other.size_, 0);
    }
    return *this;
  }
  ~RecordStore() { clear(); }

  template <typename... Args>
  Record& emplace_back(Args&&... args) {
    // Left uninitialised: each record is made in its place as it is added.
    if (size_ == chunks_.size() * kChunk) chunks_.push_back(std::unique_ptr<Chunk>(new Chunk));
    Record* record = new (chunks_[size_ / kChunk]->At(size_ % kChunk)) Record(std::forward<Args>(args)...);
    ++size_;
    return *record;
  }
  void pop_back() {
    --size_;
    std::destroy_at(&(*this)[size_]);
    if (size_ % kChunk == 0) chunks_.pop_back();
  }
  void clear() {
    while (size_ > 0) pop_back();
    chunks_.clear();
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Record& operator[](std::size_t i) { return *chunks_[i / kChunk]->At(i % kChunk); }
  const Record& operator[](std::size_t i) const { return *chunks_[i / kChunk]->At(i % kChunk); }
  Record& back() { return (*this)[size_ - 1]; }
  const Record& back() const { return (*this)[size_ - 1]; }
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size_}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

 private:
  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::size_t size_ = 0;
};

}  // namespace pl
