story st20003
code 20003
chapter 2
stage 20003

bg street
face confuse
누보: 버스킹하는데 누가 모자에 도토리를 넣고 갔어.
누보: 반짝이 말로는 다람쥐 팬이 생긴 거래!
face laugh
누보: 다람쥐 팬클럽 1호! 이번 노래는 도토리 님께 바칠게!
